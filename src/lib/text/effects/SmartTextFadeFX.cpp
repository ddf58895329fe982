/*
 * Reveals and hides text by changing a material, not the mesh. `ModifyMesh` gives each vertex its
 * place as a share of the text, and `FadeRange` puts the two edges on the same scale for the
 * shader. `ModifyMaterial` swaps the text's material for a pooled copy, which `Refresh` updates
 * after each change until it is released. The scaling and sliding kinds also store a direction in
 * the normals and add their own values through `Configure`.
 */
#include "lib/text/effects/SmartTextFadeFX.h"

#include "engine/assets/Type.h"
#include "engine/render/Material.h"
#include "lib/core/pooling/MaterialPool.h"
#include "lib/text/SmartText.h"

namespace Ombrel::UI {
namespace {

/// An edge of no width would be infinitely steep.
constexpr float ShortestEdge = 0.01f;

}  // namespace

VELMORA_TYPE(SmartTextFadeFX)
VELMORA_TYPE(SmartTextScaleFadeFX)
VELMORA_TYPE(SmartTextSlideFadeFX)

void SmartTextFadeFX::Describe(Type<SmartTextFadeFX>& type) {
    type.Needs<SmartText>()
        .Optional("fadeInLength", &SmartTextFadeFX::m_fadeInLength)
        .Optional("fadeOutLength", &SmartTextFadeFX::m_fadeOutLength)
        .Optional("fadeOffset", &SmartTextFadeFX::m_fadeOffset);
}

void SmartTextFadeFX::SetFadeOffset(float offset) {
    m_fadeOffset = Maths::Clamp01(offset);
    Refresh();
}

void SmartTextFadeFX::SetFadeInLength(float characters) {
    m_fadeInLength = characters;
    Refresh();
}

void SmartTextFadeFX::SetFadeOutLength(float characters) {
    m_fadeOutLength = characters;
    Refresh();
}

int SmartTextFadeFX::CharacterCount() const {
    return GetComponent<SmartText>()->CharacterCount();
}

float SmartTextFadeFX::FullyVisibleOffset() const {
    const auto count = static_cast<float>(std::max(CharacterCount(), 1));
    // This solves `FadeRange` for the offset at which the revealing edge ends at 1, the end of the
    // text. With both lengths 4 and 10 characters it gives 14 / 28 = 0.5.
    return (m_fadeInLength + count) / (m_fadeInLength + m_fadeOutLength + 2 * count);
}

Vec4 SmartTextFadeFX::FadeRange() const {
    const auto count = static_cast<float>(std::max(CharacterCount(), 1));
    const float fadeIn = std::max(m_fadeInLength, ShortestEdge) / count;
    const float fadeOut = std::max(m_fadeOutLength, ShortestEdge) / count;
    const float band = fadeIn + 1 + fadeOut;
    // The extra 1 lets both edges cross the whole text. With 10 characters and lengths of 4, the
    // band is 1.8 and the front runs from 0 to 2.8. At 0.5 the front is 1.4, so the revealing edge
    // ends at 1 and the hiding edge, from -0.4 to 0, has not yet begun.
    const float front = (band + 1) * m_fadeOffset;
    return {front - band, 1 / fadeOut, front - fadeIn, 1 / fadeIn};
}

void SmartTextFadeFX::ModifyMesh(Mesh& mesh) {
    const auto count = static_cast<float>(std::max(CharacterCount(), 1));
    for (Vertex& vertex : mesh.EditVertices()) vertex.uv2.x /= count;
    // A rebuilt mesh may have another number of characters, and the range depends on that count.
    Refresh();
}

std::shared_ptr<Material> SmartTextFadeFX::ModifyMaterial(std::shared_ptr<Material> material) {
    // The text asks again only once it has let go of the one handed out before.
    ReleaseMaterial();
    const auto shader = Shader::Find("TextFade");
    m_material = Core::MaterialPool::Get(shader);
    *m_material = *material;
    // The copy above overwrites what the pool handed out, so the shader is set after it.
    m_material->SetShader(shader);
    Refresh();
    return m_material;
}

void SmartTextFadeFX::ReleaseMaterial() {
    // The member is cleared as the material goes back, so a later `Refresh` cannot write to one
    // that is in the pool.
    Core::MaterialPool::Release(std::exchange(m_material, nullptr));
}

void SmartTextFadeFX::OnDisable() {
    MarkTextDirty();
    ReleaseMaterial();
}

void SmartTextFadeFX::Refresh() {
    // Before the text has asked for a material, changes stay in the fields; `ModifyMaterial` hands
    // them over.
    if (!m_material) return;
    m_material->SetVector("_fadeRange", FadeRange());
    Configure(*m_material);
}

void SmartTextFadeFX::MarkTextDirty() const {
    if (const auto text = GetComponent<SmartText>()) text->SetAllDirty();
}

void SmartTextScaleFadeFX::Describe(Type<SmartTextScaleFadeFX>& type) {
    type.Base<SmartTextFadeFX>()
        .Optional("fadeInScale", &SmartTextScaleFadeFX::m_fadeInScale)
        .Optional("fadeOutScale", &SmartTextScaleFadeFX::m_fadeOutScale);
}

void SmartTextScaleFadeFX::SetFadeInScale(float scale) {
    m_fadeInScale = scale;
    Refresh();
}

void SmartTextScaleFadeFX::SetFadeOutScale(float scale) {
    m_fadeOutScale = scale;
    Refresh();
}

void SmartTextScaleFadeFX::ModifyMesh(Mesh& mesh) {
    std::vector<Vertex>& vertices = mesh.EditVertices();
    // Every four vertices are one quad, with its first and third at opposite corners. For corners
    // (0, 0) and (10, 20) the centre is (5, 10), and the first normal becomes (-5, -10).
    for (size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        const Vec3 centre = (vertices[first].position + vertices[first + 2].position) / 2.0f;
        for (Vertex& vertex : std::span(vertices).subspan(first, 4)) vertex.normal = vertex.position - centre;
    }
    SmartTextFadeFX::ModifyMesh(mesh);
}

void SmartTextScaleFadeFX::Configure(Material& material) const {
    // Scales are passed as the difference from full size: 0 becomes -1, 1 becomes 0 and 2 becomes
    // 1. Moving a corner by -1 times its normal puts it on the centre.
    material.SetFloat("_fadeInScale", m_fadeInScale - 1);
    material.SetFloat("_fadeOutScale", m_fadeOutScale - 1);
}

void SmartTextSlideFadeFX::Describe(Type<SmartTextSlideFadeFX>& type) {
    type.Base<SmartTextFadeFX>().Optional("slideGap", &SmartTextSlideFadeFX::m_slideGap);
}

void SmartTextSlideFadeFX::SetSlideGap(float canvasUnits) {
    m_slideGap = canvasUnits;
    Refresh();
}

void SmartTextSlideFadeFX::ModifyMesh(Mesh& mesh) {
    // One shared direction means that a shift along the normal moves a character without
    // distorting it.
    for (Vertex& vertex : mesh.EditVertices()) vertex.normal = Maths::Up;
    SmartTextFadeFX::ModifyMesh(mesh);
}

void SmartTextSlideFadeFX::Configure(Material& material) const {
    material.SetFloat("_slideGap", m_slideGap);
}

}  // namespace Ombrel::UI
