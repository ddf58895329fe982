#pragma once

#include <string>

#include "bake/props/Patch.h"
#include "bake/props/Raster.h"

namespace Bake {

/// SVG elements projected straight through a shape. They are written in the shape's own units: x to the right, and y
/// upward when painted from the front or away when painted from above.
class Painting {
public:
    enum class From { Front, Above };

    /// About one texel to a pixel of the home view.
    static constexpr float TexelsPerUnit = 30;

    /// `place` is what an error names.
    Painting(const std::string& elements, const std::string& place, From from, const std::vector<Patch>& shape);

    Vec3 Over(Vec3 base, Vec3 local) const;

private:
    Vec2 Project(Vec3 local) const { return {local.x, m_from == From::Front ? local.y : local.z}; }

    From m_from;
    Rect m_area;
    Raster m_picture;
};

}  // namespace Bake
