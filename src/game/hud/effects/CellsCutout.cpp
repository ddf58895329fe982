/*
 * Cuts rectangles out of a graphic's mesh where opaque list cells cover it. Holes works them out
 * in this graphic's space, and ModifyMesh cuts them and stores them in m_cut. Before a render,
 * OnWillRender compares a fresh set with m_cut and invalidates the graphic when they differ.
 */
#include "game/hud/effects/CellsCutout.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/ScrollView.h"

VELMORA_TYPE(CellsCutout)

namespace {

/// A rectangle of `object`'s space in the space that `toSpace` maps the world into; none once turned.
std::optional<Rect> Into(const SceneObject& object, const Rect& rect, const Mat4& toSpace) {
    const Mat4 matrix = toSpace * object.WorldMatrix();
    // glm indexes the column first, so these two terms mix x and y. Without them, and with
    // positive scales, the minimum and maximum corners keep their roles, and two points are enough
    // to map the rectangle.
    if (std::abs(matrix[0][1]) > 1e-4f || std::abs(matrix[1][0]) > 1e-4f || matrix[0][0] <= 0 || matrix[1][1] <= 0)
        return std::nullopt;
    return Rect::FromMinMax(Vec2(matrix * Vec4(rect.Min(), 0, 1)), Vec2(matrix * Vec4(rect.Max(), 0, 1)));
}

}  // namespace

void CellsCutout::Describe(Type<CellsCutout>& type) {
    type.Required("list", &CellsCutout::m_list);
}

void CellsCutout::OnEnable() {
    AMeshEffect::OnEnable();
    Canvas::OnWillRender().Subscribe(this, &CellsCutout::OnWillRender);
}

void CellsCutout::OnDisable() {
    Canvas::OnWillRender().Unsubscribe(this);
    AMeshEffect::OnDisable();
}

std::vector<Rect> CellsCutout::Holes() const {
    std::vector<Rect> holes;
    if (!m_list || !m_list->IsActiveAndEnabled()) return holes;
    const Mat4 toMine = glm::inverse(Object().WorldMatrix());
    const RectTransform& viewport = m_list->Viewport();
    const auto shown = Into(viewport.Object(), viewport.GetRect(), toMine);
    if (!shown) return holes;
    const SceneObject& content = m_list->Content().Object();
    for (int i = 0; i < content.ChildCount(); ++i) {
        const SceneObject& cell = content.Child(i);
        const auto* graphic = cell.IsActiveSelf() ? cell.Peek<Graphic>() : nullptr;
        const auto opaque = graphic ? graphic->DrawnOpaqueRect() : std::nullopt;
        const auto hole = opaque ? Into(cell, *opaque, toMine) : std::nullopt;
        // Clipped to the viewport: a cell from 0 to 100 in a viewport from 60 to 400 makes a hole
        // from 60 to 100, so the area outside the list stays filled.
        if (hole && hole->Overlaps(*shown)) holes.push_back(hole->Intersection(*shown));
    }
    return holes;
}

void CellsCutout::OnWillRender() {
    if (Holes() != m_cut) Invalidate();
}

void CellsCutout::ModifyMesh(Mesh& mesh) {
    m_cut = Holes();
    for (const Rect& hole : m_cut) CutOut(mesh, hole);
}
