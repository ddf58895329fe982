#pragma once

#include <memory>
#include <vector>

#include "engine/render/Pixels.h"

class Mesh;
class PropertyBlock;
class RenderTarget;

/// The soft shadows of one light. Casters are drawn small and blurred once, so a receiving pixel needs only a single
/// sample. Rigid and skinned casters keep separate channels: furniture is then drawn again only when it changes, and a
/// cat can stand in furniture's shadow without being blotched by its own.
class ShadowMap {
public:
    struct Caster {
        const Mesh* mesh;
        /// Of the mesh's contents.
        std::uint64_t revision;
        Mat4 model;

        bool operator==(const Caster&) const = default;
    };

    /// The box that shadows fall in, centred on the light and looking along its +Z.
    struct Volume {
        Mat4 worldToLight{1.0f};
        Vec3 size{0.0f};
        float texelSize = 0;

        Mat4 ViewProjection() const;
        bool operator==(const Volume&) const = default;
    };

    /// Draws whichever of the two sets differs from last time. It may change the target of drawing.
    void Update(const Volume& volume, const std::vector<Caster>& rigid, const std::vector<Caster>& skinned);
    /// Sets what Lighting.glsl reads, apart from the strength.
    void Publish(PropertyBlock& properties) const;

private:
    void Draw(const std::vector<Caster>& casters, int channels);

    Volume m_volume;
    std::vector<Caster> m_rigid;
    std::vector<Caster> m_skinned;
    std::shared_ptr<RenderTarget> m_map;
};
