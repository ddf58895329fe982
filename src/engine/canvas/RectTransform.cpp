/*
 * Turns anchors, pivot, position and size delta into a rectangle in the object's own space and
 * into the object's local x and y. The readers of authored data only fill fields; the geometry
 * setters fill fields and end in Refresh, which works from the parent's stored rectangle and
 * passes a change on to children and listeners. The remaining methods carry that stored rectangle
 * to world, screen or another object's space, or bring screen points back into it.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/layout/Layout.h"

VELMORA_TYPE(RectTransform)

namespace {

template <class Project>
Rect BoundsOf(const std::array<Vec3, 4>& corners, Project project) {
    // Starts from the first corner rather than from zero, which would draw the origin into the
    // bounds.
    Vec2 min = project(corners[0]), max = min;
    for (const Vec3& corner : corners) {
        const Vec2 point = project(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace

Padding Padding::FromData(const DataNode& node) {
    // Two numbers are repeated: [10, 4] becomes left 10, top 4, right 10, bottom 4.
    const bool twoNumbers = node.IsList() && node.Items().size() == 2;
    const Vec4 edges = twoNumbers ? Vec4(node.AsVec2(), node.AsVec2()) : node.AsVec4();
    return {edges.x, edges.y, edges.z, edges.w};
}

Rect Padding::Shrink(const Rect& rect) const {
    // Y grows upwards, so the bottom inset belongs to the minimum and the top inset to the
    // maximum.
    return Rect::FromMinMax(rect.Min() + Vec2(left, bottom), rect.Max() - Vec2(right, top));
}

// Each word sets one axis, in whatever order they come, and an axis that is not named stays at
// 0.5: "top" gives (0.5, 1) and "top-left" gives (0, 1).
Alignment Alignment::FromData(const DataNode& node) {
    if (!node.IsScalar()) return {node.AsVec2()};
    Vec2 point(0.5f);
    for (std::string_view rest = node.AsString(); !rest.empty();) {
        const std::string_view word = rest.substr(0, rest.find('-'));
        // Drops the word and its dash. The last word has no dash after it, so the minimum keeps
        // the count within what is left.
        rest.remove_prefix(std::min(word.size() + 1, rest.size()));
        if (word == "left" || word == "right") {
            point.x = word == "right";
        } else if (word == "bottom" || word == "top") {
            point.y = word == "top";
        } else if (word != "centre" && word != "middle") {
            node.Fail("expected a place such as centre, left or top-right");
        }
    }
    return {point};
}

void RectTransform::Describe(Type<RectTransform>& type) {
    // ReadSize depends on the anchors, and ReadMargin on the anchors, the pivot and the offset it
    // adds to, so those have to be read before them. ReadPivot has to follow ReadAnchor, which may
    // set the pivot too.
    type.ShortForm("anchor", &RectTransform::ReadAnchor)
        .Inline()
        .ShortForm("pivot", &RectTransform::ReadPivot)
        .Inline()
        .ShortForm("size", &RectTransform::ReadSize)
        .Inline()
        .ShortForm("offset", &RectTransform::ReadOffset)
        .Inline()
        .ShortForm("margin", &RectTransform::ReadMargin)
        .Inline()
        .Optional("anchorMin", &RectTransform::m_anchorMin)
        .Optional("anchorMax", &RectTransform::m_anchorMax)
        .Optional("pivotPoint", &RectTransform::m_pivot)
        .Optional("anchoredPosition", &RectTransform::m_anchoredPosition)
        .Optional("sizeDelta", &RectTransform::m_sizeDelta)
        .Optional("wantedSize", &RectTransform::m_wantedSize)
        .PassesToChildren();
}

void RectTransform::ReadAnchor(const DataNode& node) {
    // Four numbers set the anchors alone; the pivot stays as it was.
    if (node.IsList() && node.Items().size() == 4) {
        const Vec4 anchors = node.AsVec4();
        m_anchorMin = {anchors.x, anchors.y};
        m_anchorMax = {anchors.z, anchors.w};
    } else if (!node.IsScalar() || !node.AsString().starts_with("stretch")) {
        m_anchorMin = m_anchorMax = m_pivot = Alignment::FromData(node).point;
    } else if (const size_t dash = node.AsString().find('-'); dash != std::string::npos) {
        const std::string edge = node.AsString().substr(dash + 1);
        // The named edge pins one axis and leaves the other stretched. `stretch-top` gives the
        // pivot (0.5, 1) and sets both y anchors to 1, while the x anchors keep their values.
        // Plain `stretch` has no dash and changes nothing.
        const Axis pinned = edge == "left" || edge == "centre" || edge == "right" ? Horizontal : Vertical;
        m_pivot = Alignment::FromData(DataNode(edge).At(node)).point;
        m_anchorMin[pinned] = m_anchorMax[pinned] = m_pivot[pinned];
    }
}

void RectTransform::ReadSize(const DataNode& node) {
    m_wantedSize = node.AsVec2();
    // Anchors at their full-stretch defaults count as not anchored and move to the centre;
    // otherwise neither axis would take the size below.
    if (m_anchorMin == Vec2(0) && m_anchorMax == Vec2(1)) m_anchorMin = m_anchorMax = Vec2(0.5f);
    for (const Axis axis : {Horizontal, Vertical}) {
        // On a stretched axis the delta is relative to the parent, so the size is only remembered
        // as wanted there.
        if (m_anchorMin[axis] == m_anchorMax[axis]) m_sizeDelta[axis] = m_wantedSize[axis];
    }
}

void RectTransform::ReadMargin(const DataNode& node) {
    const Padding margin = Padding::FromData(node);
    const Vec2 low(margin.left, margin.bottom);
    for (const Axis axis : {Horizontal, Vertical}) {
        // A pinned axis takes its size from elsewhere, so the margin does not apply to it.
        if (m_anchorMin[axis] == m_anchorMax[axis]) continue;
        m_sizeDelta[axis] = -margin.Total(axis);
        // Moves the pivot so that the low edge lands on its margin. With left 10, right 30 and
        // pivot 0.5, the delta is -40 and the position changes by 10 - 20 = -10; in a parent 200
        // wide that spans 10 to 170.
        m_anchoredPosition[axis] += low[axis] + m_sizeDelta[axis] * m_pivot[axis];
    }
}

RectTransform& RectTransform::Of(SceneObject& object) {
    auto* rect = object.Peek<RectTransform>();
    return rect ? *rect : *object.AddComponent<RectTransform>();
}

// Looks at the direct parent only: an object without a RectTransform in between yields null, and
// Refresh then uses a default rectangle.
RectTransform* RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    return parent ? parent->Peek<RectTransform>() : nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    m_pivot = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    m_anchoredPosition = position;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    m_sizeDelta = sizeDelta;
    Refresh();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    m_sizeDelta = max - min;
    // The inverse of OffsetMin. It needs the new size delta, so that is stored first, and the
    // setter does the refresh for both.
    SetAnchoredPosition(min + m_sizeDelta * m_pivot);
}

void RectTransform::SetWorldPosition(Vec3 position) {
    const Vec2 before = Object().LocalPosition();
    Object().SetPosition(position);
    // Setting the position gives the move in local units, which is added to the anchored position,
    // so that Refresh arrives at the same place instead of undoing it. Refresh keeps the new local
    // z.
    SetAnchoredPosition(m_anchoredPosition + Vec2(Object().LocalPosition()) - before);
}

void RectTransform::SetSize(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    // Takes off what the anchors already span: in a parent 200 wide with anchors at 0 and 1, a
    // size of 150 stores -50.
    m_sizeDelta[axis] = size - (parent ? parent->Size()[axis] * (m_anchorMax[axis] - m_anchorMin[axis]) : 0);
    Refresh();
}

void RectTransform::Place(Axis axis, float inset, float size) {
    // The comparison serves as a number: 0 is the left edge and 1 the top.
    m_anchorMin[axis] = m_anchorMax[axis] = axis == Vertical;
    m_sizeDelta[axis] = size;
    // Measures from the edge to the pivot, downwards from the top. Inset 10, size 40 and pivot 0.5
    // give 30 horizontally and -30 vertically.
    m_anchoredPosition[axis] = axis == Horizontal ? inset + size * m_pivot.x : -inset - size * (1 - m_pivot.y);
    Refresh();
}

void RectTransform::SetWantedSize(Vec2 size) {
    // Only a real change marks the layout; the rectangle itself is not touched here.
    if (std::exchange(m_wantedSize, size) != size) Layout::MarkDirty(Object());
}

void RectTransform::Refresh() {
    SceneObject& object = Object();
    const RectTransform* parent = ParentRect();
    const Rect outer = parent ? parent->m_rect : Rect();
    const Vec2 low = outer.Min() + outer.Size() * m_anchorMin, high = outer.Min() + outer.Size() * m_anchorMax;
    const Vec2 size = high - low + m_sizeDelta;
    // A root canvas places itself.
    if (parent || !roles.canvas) {
        // The parent's rectangle has its origin at the parent's pivot, so points in it serve
        // directly as local positions. The z is kept, as anchors say nothing about depth.
        object.SetLocalPosition(Vec3(glm::mix(low, high, m_pivot) + m_anchoredPosition, object.LocalPosition().z));
    }

    // Puts the origin at the pivot: a width of 100 with pivot 0.5 runs from -50 to 50.
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // Children are placed relative to this rectangle, so a mere move ends here and they follow
    // through the hierarchy.
    if (std::exchange(m_rect, rect) == rect) return;
    for (int i = 0; i < object.ChildCount(); ++i) {
        // Children come before listeners, so a listener finds their rectangles already brought up
        // to date.
        if (auto* child = object.Child(i).Peek<RectTransform>()) child->Refresh();
    }
    // The count is read afresh on each turn, as OnRectChanged can run code that alters the
    // component list.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        auto* listener = component.IsActiveAndEnabled() ? dynamic_cast<IRectListener*>(&component) : nullptr;
        if (listener) listener->OnRectChanged();
    }
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const auto corner = [this](float x, float y) { return Object().TransformPoint({x, y, 0}); };
    const Vec2 min = m_rect.Min(), max = m_rect.Max();
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::RectIn(const SceneObject& space) const {
    return BoundsOf(WorldCorners(), [&](Vec3 corner) { return Vec2(space.InverseTransformPoint(corner)); });
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = Canvas::RootOf(Object());
    return BoundsOf(WorldCorners(), [&](Vec3 corner) { return canvas ? canvas->WorldToScreen(corner) : Vec2(corner); });
}

std::optional<Vec3> RectTransform::ScreenToWorld(Vec2 screenPoint) const {
    const Canvas* canvas = Canvas::RootOf(Object());
    // Without a camera, world x and y are screen pixels, and only the depth has to come from the
    // object.
    if (!canvas || !canvas->WorldCamera()) return Vec3(screenPoint, Object().Position().z);
    const Ray ray = canvas->ScreenToRay(screenPoint);
    // The point sought lies where the ray meets the object's own plane; if it does not meet it,
    // the result is empty, and so is that of ScreenToLocal.
    const auto distance = ray.HitPlane(Object().Position(), Object().Forward());
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const auto world = ScreenToWorld(screenPoint);
    return world ? std::optional(Vec2(Object().InverseTransformPoint(*world))) : std::nullopt;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const auto local = ScreenToLocal(screenPoint);
    // Testing in local space follows a rotated rectangle exactly, where the bounds from ScreenRect
    // would include its empty corners.
    return local && m_rect.Contains(*local);
}
