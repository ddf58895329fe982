#include "engine/canvas/graphics/MeshEffects.h"

#include <numbers>

#include "engine/assets/Type.h"

VELMORA_TYPE(ShadowEffect)
VELMORA_TYPE(OutlineEffect)
VELMORA_TYPE(GradientEffect)

void AMeshEffect::Invalidate() const {
    if (auto* graphic = Object().Peek<Graphic>()) graphic->SetVerticesDirty();
}

void ShadowEffect::Describe(Type<ShadowEffect>& type) {
    type.Optional("colour", &ShadowEffect::m_colour).Optional("distance", &ShadowEffect::m_distance);
}

void ShadowEffect::SetEffectColour(Colour colour) {
    m_colour = colour;
    Invalidate();
}

void ShadowEffect::ModifyMesh(Mesh& mesh) {
    // Only the first submesh gets copies: a picture inside a text casts none.
    const IndexRange first = mesh.Submesh(0);
    const std::vector<Vertex> original = mesh.Vertices();
    std::vector<uint32_t> behind;
    for (const Vec2& offset : Offsets(m_distance)) {
        const auto base = static_cast<uint32_t>(mesh.Vertices().size());
        for (Vertex vertex : original) {
            vertex.position += Vec3(offset, 0);
            vertex.colour = Colour32::From(m_colour.WithAlpha(m_colour.a * vertex.colour.ToColour().a));
            mesh.EditVertices().push_back(vertex);
        }
        for (int i = 0; i < first.count; ++i) behind.push_back(mesh.Indices()[first.first + i] + base);
    }

    const int added = static_cast<int>(behind.size());
    std::vector<IndexRange> submeshes{{first.first, first.count + added}};
    for (int i = 1; i < mesh.SubmeshCount(); ++i)
        submeshes.push_back({mesh.Submesh(i).first + added, mesh.Submesh(i).count});
    auto& indices = mesh.EditIndices();
    indices.insert(indices.begin() + first.first, behind.begin(), behind.end());
    mesh.SetSubmeshes(std::move(submeshes));
}

std::vector<Vec2> OutlineEffect::Offsets(Vec2 distance) const {
    constexpr int Copies = 8;
    std::vector<Vec2> offsets;
    for (int i = 0; i < Copies; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Copies;
        offsets.push_back(Vec2(std::cos(angle), std::sin(angle)) *
                          std::max(std::abs(distance.x), std::abs(distance.y)));
    }
    return offsets;
}

void GradientEffect::Describe(Type<GradientEffect>& type) {
    type.Optional("from", &GradientEffect::m_from)
        .Optional("to", &GradientEffect::m_to)
        .Optional("horizontal", &GradientEffect::m_horizontal);
}

void GradientEffect::SetColours(Colour from, Colour to) {
    m_from = from;
    m_to = to;
    Invalidate();
}

void GradientEffect::ModifyMesh(Mesh& mesh) {
    const Rect rect = RectTransform::Of(*this).GetRect();
    for (Vertex& vertex : mesh.EditVertices()) {
        const float t = m_horizontal ? Maths::InverseLerp(rect.x, rect.Max().x, vertex.position.x)
                                     : Maths::InverseLerp(rect.Max().y, rect.y, vertex.position.y);
        vertex.colour = Colour32::From(vertex.colour.ToColour() * Maths::Lerp(m_from, m_to, t));
    }
}
