#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/PointerEvents.h"

/// Lets `content` be dragged, flung and wheeled inside `viewport` (by default its own rectangle). Past its ends the
/// content stretches and springs back, unless `elastic` is off.
class ScrollView : public Component, public IDragHandler, public IWheelHandler {
public:
    static void Describe(Type<ScrollView>& type);

    RectTransform& Content() const { return *m_content; }
    RectTransform& Viewport() const { return m_viewport ? *m_viewport : RectTransform::Of(*this); }
    bool Scrolls(Axis axis) const { return axis == Horizontal ? m_horizontal : m_vertical; }
    void SetScrolls(Axis axis, bool scrolls) { (axis == Horizontal ? m_horizontal : m_vertical) = scrolls; }

    /// 0 shows the content's left or bottom end, and 1 its right or top end. Content that fits is at its left and top.
    float NormalisedPosition(Axis axis) const;
    void SetNormalisedPosition(Axis axis, float position);
    /// Of the content, in its parent's units a second.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(float notches) override;

    /// With the normalised position, in the late update of a frame in which the content moved or changed size.
    Event<Vec2> OnValueChanged;

protected:
    static constexpr float UnitsPerNotch = 120;

    void OnLateUpdate() override;
    void OnDisable() override;

private:
    /// The content in the viewport's space, grown to at least the viewport's size.
    Rect ContentBounds() const;
    /// The move that would bring the content back inside its ends after it had moved by `shift`.
    Vec2 Overshoot(Vec2 shift = {}) const;
    Vec2 Allowed(Vec2 shift) const { return shift * Vec2(m_horizontal, m_vertical); }
    void Coast(float seconds);

    Handle<RectTransform> m_content, m_viewport;
    bool m_horizontal = false, m_vertical = true, m_elastic = true, m_inertia = true;
    /// The share of its speed that a fling keeps after a second.
    float m_deceleration = 0.135f;

    Vec2 m_velocity{0}, m_dragStart{0}, m_contentStart{0}, m_lastPosition{0};
    Rect m_lastBounds, m_lastView;
    /// Of several fingers, the content follows the one that began to drag last.
    int m_dragFinger = 0;
    bool m_dragging = false;
};
