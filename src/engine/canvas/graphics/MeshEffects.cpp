/*
 * Changes a graphic's mesh after it is built: adds shadow or outline copies behind it, multiplies
 * in a gradient, or cuts out what opaque covers hide. Shadows and cutouts depend on state outside
 * the mesh, so each remembers what it last cut, compares that with the present state before
 * rendering, and has the mesh built again when they differ. `CutOut` does the cutting for both,
 * and `ShownOpaque` finds what a cover hides, for cutouts and for the screen area reported in
 * window pixels.
 */
#include "engine/canvas/graphics/MeshEffects.h"

#include <numbers>
#include <span>

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(ShadowEffect)
VELMORA_TYPE(OutlineEffect)
VELMORA_TYPE(GradientEffect)
VELMORA_TYPE(CoverCutout)
VELMORA_TYPE(CoversTheWorld)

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

void ShadowEffect::OnEnable() {
    AMeshEffect::OnEnable();
    Canvas::OnWillRender().Subscribe(this, &ShadowEffect::OnWillRender);
}

void ShadowEffect::OnDisable() {
    Canvas::OnWillRender().Unsubscribe(this);
    AMeshEffect::OnDisable();
}

std::optional<Rect> ShadowEffect::Hidden() const {
    const auto* graphic = Object().Peek<Graphic>();
    return graphic ? graphic->DrawnOpaqueRect() : std::nullopt;
}

void ShadowEffect::OnWillRender() {
    // A fade or a tint shows what lies under the graphic, so the copy is made whole again while it lasts.
    if (Hidden() != m_left) Invalidate();
}

void ShadowEffect::ModifyMesh(Mesh& mesh) {
    // Only the first submesh gets copies: a picture inside a text casts none.
    const IndexRange first = mesh.Submesh(0);
    const std::vector<Vertex> original = mesh.Vertices();
    Mesh copies;
    // Each pass copies all the vertices, those of later submeshes too, so an index only needs that
    // pass's base added: with 4 vertices the third copy starts at 8.
    for (const Vec2& offset : Offsets(m_distance)) {
        const auto base = static_cast<uint32_t>(copies.Vertices().size());
        for (Vertex vertex : original) {
            vertex.position += Vec3(offset, 0);
            // The effect's colour replaces the vertex's, but the alphas multiply, so a half
            // transparent vertex casts a copy half as strong.
            vertex.colour = Colour32::From(m_colour.WithAlpha(m_colour.a * vertex.colour.ToColour().a));
            copies.EditVertices().push_back(vertex);
        }
        for (int i = 0; i < first.count; ++i) copies.EditIndices().push_back(mesh.Indices()[first.first + i] + base);
    }
    // Kept even when there is none, as `OnWillRender` compares it with the present state to tell
    // when the copies need building again.
    m_left = Hidden();
    if (m_left) CutOut(copies, *m_left);

    const auto base = static_cast<uint32_t>(mesh.Vertices().size());
    std::vector<uint32_t> behind;
    for (const uint32_t index : copies.Indices()) behind.push_back(index + base);
    mesh.EditVertices().insert(mesh.EditVertices().end(), copies.Vertices().begin(), copies.Vertices().end());

    const int added = static_cast<int>(behind.size());
    // The copies join the first submesh and push later ones along: two submeshes of 6 indices with
    // 6 added become {0, 12} and {12, 6}. This relies on the later ones lying after the first in
    // the index list.
    std::vector<IndexRange> submeshes{{first.first, first.count + added}};
    for (int i = 1; i < mesh.SubmeshCount(); ++i)
        submeshes.push_back({mesh.Submesh(i).first + added, mesh.Submesh(i).count});
    auto& indices = mesh.EditIndices();
    // Triangles are drawn in index order, so the copies must come before the graphic's own to lie
    // behind it.
    indices.insert(indices.begin() + first.first, behind.begin(), behind.end());
    mesh.SetSubmeshes(std::move(submeshes));
}

std::vector<Vec2> OutlineEffect::Offsets(Vec2 distance) const {
    constexpr int Copies = 8;
    std::vector<Vec2> offsets;
    // Eight directions 45 degrees apart, all at the larger of the two distances: (2, -1) gives (2,
    // 0), about (1.41, 1.41), (0, 2) and so on around the circle.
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

void GradientEffect::SetReversed(bool reversed) {
    if (std::exchange(m_reversed, reversed) != reversed) Invalidate();
}

void GradientEffect::ModifyMesh(Mesh& mesh) {
    const Rect rect = RectTransform::Of(*this).GetRect();
    for (Vertex& vertex : mesh.EditVertices()) {
        // Measured over the object's rectangle and not the mesh, left to right or top to bottom:
        // in a rectangle 100 high, a vertex 75 above the bottom gets 0.25.
        const float t = m_horizontal ? Maths::InverseLerp(rect.x, rect.Max().x, vertex.position.x)
                                     : Maths::InverseLerp(rect.Max().y, rect.y, vertex.position.y);
        const Colour blend = m_reversed ? Maths::Lerp(m_to, m_from, t) : Maths::Lerp(m_from, m_to, t);
        vertex.colour = Colour32::From(vertex.colour.ToColour() * blend);
    }
}

namespace {

/// A quad as `Mesh::AddQuad` lays it: corners at (0, 0), (0, 1), (1, 1) and (1, 0) of a rectangle along the axes.
std::optional<Rect> QuadRect(const Mesh& mesh, std::span<const uint32_t> six) {
    // The six indices must run 0, 1, 2, 2, 3, 0, which puts the fourth corner at position 4.
    if (six[3] != six[2] || six[5] != six[0]) return std::nullopt;
    const auto& v = mesh.Vertices();
    const Vec3 a = v[six[0]].position, b = v[six[1]].position, c = v[six[2]].position, d = v[six[4]].position;
    if (a.x != b.x || c.x != d.x || a.y != d.y || b.y != c.y || a.z != b.z || a.z != c.z || a.z != d.z)
        return std::nullopt;
    // Mirrored and flat quads are refused too, so `CutOut` can divide by the size.
    if (c.x <= a.x || c.y <= a.y) return std::nullopt;
    return Rect::FromMinMax(Vec2(a), Vec2(c));
}

Vertex Blend(const Vertex& a, const Vertex& b, float t) {
    const Colour from = a.colour.ToColour(), to = b.colour.ToColour();
    return {.position = glm::mix(a.position, b.position, t),
            .normal = glm::mix(a.normal, b.normal, t),
            .colour = Colour32::From({Maths::Lerp(from.r, to.r, t), Maths::Lerp(from.g, to.g, t),
                                      Maths::Lerp(from.b, to.b, t), Maths::Lerp(from.a, to.a, t)}),
            .uv = glm::mix(a.uv, b.uv, t),
            .uv2 = glm::mix(a.uv2, b.uv2, t)};
}

}  // namespace

// Replaces each upright quad that the hole overlaps with up to four pieces around it, and keeps
// other triangles as they are. The index list is written anew, while the vertices of cut quads
// stay behind in the mesh.
void CutOut(Mesh& mesh, const Rect& hole) {
    if (hole.IsEmpty()) return;
    // Each piece is laid by the mesh itself and taken back from its indices, which may move them: walk a copy.
    const std::vector<uint32_t> source = mesh.Indices();
    std::vector<uint32_t> indices;
    std::vector<IndexRange> submeshes;
    const int count = mesh.SubmeshCount();
    for (int s = 0; s < count; ++s) {
        const IndexRange range = mesh.Submesh(s);
        const auto part =
            std::span(source).subspan(static_cast<std::size_t>(range.first), static_cast<std::size_t>(range.count));
        const int start = static_cast<int>(indices.size());
        // Without whole groups of six these are not all quads, so the submesh is kept uncut.
        if (part.size() % 6 != 0) {
            indices.insert(indices.end(), part.begin(), part.end());
            submeshes.push_back({start, static_cast<int>(part.size())});
            continue;
        }
        for (std::size_t q = 0; q < part.size(); q += 6) {
            const auto six = part.subspan(q, 6);
            const auto rect = QuadRect(mesh, six);
            const Rect inside = rect ? rect->Intersection(hole) : Rect{};
            if (!rect || inside.IsEmpty()) {
                indices.insert(indices.end(), six.begin(), six.end());
                continue;
            }
            // Corners (0, 0), (0, 1), (1, 1) and (1, 0); a point of the quad blends them.
            const Vertex corners[] = {mesh.Vertices()[six[0]], mesh.Vertices()[six[1]], mesh.Vertices()[six[2]],
                                      mesh.Vertices()[six[4]]};
            const auto at = [&](Vec2 point) {
                // A point a quarter across and half way up takes that same mix of the corners'
                // texture coordinates and colours, so the picture does not shift where it is cut.
                const Vec2 share = (point - rect->Min()) / rect->Size();
                return Blend(Blend(corners[0], corners[3], share.x), Blend(corners[1], corners[2], share.x), share.y);
            };
            const auto add = [&](const Rect& piece) {
                if (piece.width <= 0 || piece.height <= 0) return;
                mesh.AddQuad(at(piece.Min()), at({piece.x, piece.Max().y}), at(piece.Max()),
                             at({piece.Max().x, piece.y}));
                const auto added = std::span(mesh.Indices()).last(6);
                indices.insert(indices.end(), added.begin(), added.end());
                mesh.EditIndices().resize(mesh.Indices().size() - 6);
            };
            const Vec2 low = rect->Min(), high = rect->Max(), holeLow = inside.Min(), holeHigh = inside.Max();
            // The lower and upper bands take the full width and the side ones only the hole's
            // height, so no piece overlaps another and blends twice. A 10 x 10 quad with a 2 x 2
            // hole at (4, 4) leaves 40 + 40 + 8 + 8 = 96. A hole over the whole quad leaves
            // nothing.
            add(Rect::FromMinMax(low, {high.x, holeLow.y}));
            add(Rect::FromMinMax({low.x, holeHigh.y}, high));
            add(Rect::FromMinMax({low.x, holeLow.y}, {holeLow.x, holeHigh.y}));
            add(Rect::FromMinMax({holeHigh.x, holeLow.y}, {high.x, holeHigh.y}));
        }
        // Noted even when nothing is left, so that later submeshes keep their numbers and with
        // them their textures.
        submeshes.push_back({start, static_cast<int>(indices.size()) - start});
    }
    mesh.SetIndices(std::move(indices));
    mesh.SetSubmeshes(std::move(submeshes));
}

void CoverCutout::Describe(Type<CoverCutout>& type) {
    type.Required("covers", &CoverCutout::m_covers);
}

void CoverCutout::OnEnable() {
    AMeshEffect::OnEnable();
    Canvas::OnWillRender().Subscribe(this, &CoverCutout::OnWillRender);
}

void CoverCutout::OnDisable() {
    Canvas::OnWillRender().Unsubscribe(this);
    AMeshEffect::OnDisable();
}

namespace {

/// The part of the cover that it draws opaque, in the space that `toSpace` maps the world into: cut to the clipping
/// rectangles above it, up to the first object that `within` lies inside (all of them, without one). None while it is
/// not drawn opaque, or is masked, switched off by a canvas or turned.
std::optional<Rect> ShownOpaque(const Graphic& cover, const SceneObject* within, const Mat4& toSpace) {
    const auto opaque = cover.DrawnOpaqueRect();
    if (!opaque) return std::nullopt;
    const auto into = [&](const SceneObject& object, const Rect& rect) -> std::optional<Rect> {
        const Mat4 matrix = toSpace * object.WorldMatrix();
        // Mapping two corners is enough only while the axes stay parallel and keep their
        // direction, so a turned or mirrored object gives none.
        if (std::abs(matrix[0][1]) > 1e-4f || std::abs(matrix[1][0]) > 1e-4f || matrix[0][0] <= 0 || matrix[1][1] <= 0)
            return std::nullopt;
        return Rect::FromMinMax(Vec2(matrix * Vec4(rect.Min(), 0, 1)), Vec2(matrix * Vec4(rect.Max(), 0, 1)));
    };
    auto shown = into(cover.Object(), *opaque);
    for (const SceneObject* above = cover.Object().Parent(); above && shown; above = above->Parent()) {
        // A clip above both objects cuts the mesh that gets the hole as well, so it need not
        // narrow the hole.
        if (within && within->IsWithin(*above)) break;
        if (const auto* canvas = above->Peek<Canvas>(); canvas && !canvas->IsEnabled()) return std::nullopt;
        const auto* rect = above->Peek<RectTransform>();
        if (!rect) continue;
        // A mask may let through only part of its rectangle, so nothing below it can be counted on
        // to hide what is behind.
        if (rect->roles.mask) return std::nullopt;
        if (rect->roles.clip) {
            const auto clip = into(*above, rect->GetRect());
            shown = clip ? std::optional(shown->Intersection(*clip)) : std::nullopt;
        }
    }
    if (!shown || shown->IsEmpty()) return std::nullopt;
    return shown;
}

}  // namespace

std::vector<Rect> CoverCutout::Holes() const {
    std::vector<Rect> holes;
    const Mat4 toMine = glm::inverse(Object().WorldMatrix());
    for (const auto& cover : m_covers) {
        if (const auto hole = cover ? ShownOpaque(*cover, &Object(), toMine) : std::nullopt) holes.push_back(*hole);
    }
    return holes;
}

void CoversTheWorld::Describe(Type<CoversTheWorld>& type) {
    type.Optional("stillBehind", &CoversTheWorld::m_stillBehind);
}

void CoversTheWorld::OnEnable() {
    Roster<IScreenCover>::Join(this);
}

void CoversTheWorld::OnDisable() {
    Roster<IScreenCover>::Leave(this);
}

std::optional<Rect> CoversTheWorld::CoveredPixels(PixelSize window) const {
    const auto* graphic = Object().Peek<Graphic>();
    const Canvas* canvas = Canvas::RootOf(Object());
    // An overlay is drawn over every camera in the window's own pixels, and a canvas drawn with the picture of a camera
    // that draws into the window over what that camera drew, square to it as the overlay is.
    if (!graphic || !canvas || !canvas->IsEnabled() || !canvas->IsOnScreen() || canvas->TargetSize() != window)
        return std::nullopt;
    // Without a camera, world units are taken as the window's pixels.
    if (!canvas->WorldCamera()) return ShownOpaque(*graphic, nullptr, Mat4(1));
    // Read from the right: world to canvas, canvas units to pixels, then the origin from the
    // centre to the lower left corner. In a 1920 x 1080 window at scale 2, the canvas point (-480,
    // -270) becomes (-960, -540) and then (0, 0).
    const Mat4 toPixels = glm::translate(Mat4(1), Vec3(window.ToVec2() / 2.0f, 0)) *
                          glm::scale(Mat4(1), Vec3(canvas->ScaleFactor())) *
                          glm::inverse(canvas->Object().WorldMatrix());
    return ShownOpaque(*graphic, nullptr, toPixels);
}

bool CoversTheWorld::IsDrawnAfterTheCameras() const {
    const Canvas* canvas = Canvas::RootOf(Object());
    return !canvas || !canvas->WorldCamera();
}

void CoverCutout::OnWillRender() {
    // Both lists are in this object's own space, so a cover that moves against it causes a
    // rebuild, as does one that fades or is hidden.
    if (Holes() != m_cut) Invalidate();
}

void CoverCutout::ModifyMesh(Mesh& mesh) {
    m_cut = Holes();
    // Each hole cuts what the last one left; the pieces are laid as quads again, so overlapping
    // covers work.
    for (const Rect& hole : m_cut) CutOut(mesh, hole);
}
