#pragma once

#include "bake/geometry/Model.h"
#include "bake/props/Shading.h"
#include "engine/assets/DataNode.h"

namespace Bake {

/// A room's shell or a prop, built from its recipe and lit. It becomes one mesh with one texture, which holds its
/// colours, its paint and its light. A prop also carries the shadows that it throws on the floor and the wall, since
/// the room cannot know what will stand in it.
class Furnishing {
public:
    /// `style` is assets/models/style.yaml.
    Furnishing(const DataNode& recipe, const DataNode& style);

    Model ToModel() const;
    /// Its picture for the interface, on a clear ground.
    Image Thumbnail(int pixels) const;

private:
    DataNode m_light;
    Vec2 m_view;  ///< The thumbnail's pitch and yaw.
    bool m_hangs = false;
    std::vector<ShadedPatch> m_patches;
    std::vector<ShadedPatch> m_shadows;
};

}  // namespace Bake
