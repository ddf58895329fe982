#include "engine/render/scene/ShadowMap.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

namespace {

constexpr float LargestSide = 1024;

/// How far behind a rigid caster its shadow starts, in texels. Any nearer, and a curved surface would shade itself.
constexpr float RigidOffset = 2.5f;
/// Over how many texels of depth a shadow comes to full strength.
constexpr float RampLength = 3;

}  // namespace

Mat4 ShadowMap::Volume::ViewProjection() const {
    const Vec3 half = size / 2.0f;
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, -half.z, half.z) * worldToLight;
}

void ShadowMap::Update(const Volume& volume, const std::vector<Caster>& rigid, const std::vector<Caster>& skinned) {
    const bool isStale = !m_map || !m_map->HasStorage() || volume != m_volume;
    if (isStale) {
        const IVec2 texels(glm::clamp(Vec2(volume.size) / volume.texelSize, 8.0f, LargestSide));
        m_map = RenderTarget::Temporary({texels.x, texels.y}, {.depth = false});
        m_volume = volume;
    }
    if (isStale || rigid != m_rigid) Draw(m_rigid = rigid, ColourMask::Red | ColourMask::Green);
    if (isStale || skinned != m_skinned) Draw(m_skinned = skinned, ColourMask::Blue | ColourMask::Alpha);
}

void ShadowMap::Publish(PropertyBlock& properties) const {
    if (!m_map) return;
    const Mat4 clipToMap = Maths::Compose(Vec3(0.5f), Quat(1, 0, 0, 0), Vec3(0.5f));
    const float texelDepth = m_volume.texelSize / m_volume.size.z;
    properties.SetMatrix("uShadowMatrix", clipToMap * m_volume.ViewProjection());
    properties.SetTexture("uShadowMap", m_map);
    properties.SetVector("uShadowRamp", Vec3(RigidOffset * texelDepth, 0, 1 / (RampLength * texelDepth)));
}

void ShadowMap::Draw(const std::vector<Caster>& casters, int channels) {
    // At twice the map's size, so that the edge of a moving shadow does not crawl.
    const auto picture = RenderTarget::Temporary({m_map->Width() * 2, m_map->Height() * 2});
    Graphics::SetTarget(*picture);
    Graphics::Clear(Colour::Clear());
    Graphics::SetViewProjection(m_volume.ViewProjection());
    const Material material(Shader::Find("ShadowCaster"));
    for (const Caster& caster : casters) {
        const IndexRange everything{0, static_cast<int>(caster.mesh->Indices().size())};
        Graphics::Draw(*caster.mesh, material, {.model = caster.model, .range = everything});
    }

    Material blur(Shader::Find("ShadowBlur"), RenderState::Flat(BlendMode::Opaque));
    blur.State().colourMask = channels;
    Graphics::Blit(picture, *m_map, &blur);
}
