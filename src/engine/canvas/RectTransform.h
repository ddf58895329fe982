#pragma once

#include "engine/scene/Component.h"

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectMask;

enum Axis { Horizontal = 0, Vertical = 1 };

/// Insets from the four edges. Authored as one number, `[sides, topAndBottom]` or `[left, top, right, bottom]`.
struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;

    static Padding FromData(const DataNode& node);

    /// Left or top.
    float Lead(Axis axis) const { return axis == Horizontal ? left : top; }
    float Total(Axis axis) const { return axis == Horizontal ? left + right : top + bottom; }
    Rect Shrink(const Rect& rect) const;
};

/// A point of a rectangle, from (0, 0) at its bottom left to (1, 1). Authored as `[x, y]` or as `centre`, `left`,
/// `top`, `top-left`, `bottom-centre` and so on.
struct Alignment {
    Vec2 point{0.5f};

    static Alignment FromData(const DataNode& node);
};

/// For components that react when their own object's rectangle changes size.
class IRectListener {
public:
    virtual ~IRectListener() = default;
    virtual void OnRectChanged() = 0;
};

/// An object's rectangle on a canvas. It hangs between two anchors in its parent's rectangle, and drives the object's
/// local x and y, which are those of its pivot. By default it fills its parent.
///
/// Short forms on an object: `anchor` (an `Alignment`, which also becomes the pivot; `stretch`; `stretch-top`,
/// `-middle`, `-bottom`, `-left`, `-centre`, `-right`; or `[x0, y0, x1, y1]`), `pivot`, `size` (centred unless
/// anchored; inside a row or column, 0 means "as the content needs"), `offset`, and `margin` for stretched sides.
class RectTransform final : public Component {
public:
    static void Describe(Type<RectTransform>& type);

    /// Adds one if need be.
    static RectTransform& Of(SceneObject& object);
    static RectTransform& Of(const Component& component) { return Of(component.Object()); }
    RectTransform* ParentRect() const;

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    /// The pivot's distance from the anchors.
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    /// How much larger it is than the space between the anchors.
    Vec2 SizeDelta() const { return m_sizeDelta; }
    /// Each corner's distance from its anchor.
    Vec2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + m_sizeDelta; }

    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, m_anchorMax); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(m_anchorMin, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Moves the pivot to a point of the world. Setting the object's own position would not last.
    void SetWorldPosition(Vec3 position);
    /// Keeps the anchors.
    void SetSize(Axis axis, float size);
    /// Anchors it to the parent's left or top edge, `inset` away from it.
    void Place(Axis axis, float inset, float size);

    /// In the object's own space, where the pivot is the origin.
    const Rect& GetRect() const { return m_rect; }
    Vec2 Size() const { return m_rect.Size(); }
    /// What `size` asked for, which layout respects; 0 on an axis that it left open.
    Vec2 WantedSize() const { return m_wantedSize; }
    void SetWantedSize(Vec2 size);

    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The smallest rectangle around it in another object's space.
    Rect RectIn(const SceneObject& space) const;
    /// These four go through the canvas's camera, if it has one. Screen points are pixels.
    Rect ScreenRect() const;
    std::optional<Vec3> ScreenToWorld(Vec2 screenPoint) const;
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// The enabled components of this object that the canvas asks about every frame; each enters itself here.
    struct Roles {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        RectMask* clip = nullptr;
    } roles;

    int ExecutionOrder() const override { return -40000; }
    void OnLoaded() override { Refresh(); }
    void OnFieldsAnimated() override { Refresh(); }

private:
    void OnCreate() override { Refresh(); }
    void OnParentChanged() override { Refresh(); }
    void OnEnable() override { Refresh(); }

    void ReadAnchor(const DataNode& node);
    void ReadSize(const DataNode& node);
    void ReadMargin(const DataNode& node);
    void ReadPivot(const DataNode& node) { m_pivot = Alignment::FromData(node).point; }
    void ReadOffset(const DataNode& node) { m_anchoredPosition = node.AsVec2(); }

    void Refresh();

    Vec2 m_anchorMin{0}, m_anchorMax{1}, m_pivot{0.5f}, m_anchoredPosition{0}, m_sizeDelta{0}, m_wantedSize{0};
    Rect m_rect;
};
