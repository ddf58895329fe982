/*
 * Scrolls by changing the content's anchored position. Drag and wheel events move it directly;
 * OnLateUpdate then measures the velocity during a drag, or lets Coast spend it and spring back
 * from an end. Overshoot, built on ContentBounds, is the common measure of how far the content
 * lies past its ends.
 */
#include "engine/canvas/controls/ScrollView.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/canvas/layout/Layout.h"

VELMORA_TYPE(ScrollView)

namespace {

constexpr float SpringSeconds = 0.1f;
// Differences below this count as none, so rounding errors do not set off the spring or divide by
// a tiny travel.
constexpr float Tolerance = 0.01f;

/// How far the content follows a finger that pulls it past its end: ever less, and never a whole view.
float Stretch(float pull, float view) {
    // With a view of 100, a pull of 100 gives 100 * (1 - 1 / 1.55), about 35. The sign of the pull
    // is kept, and an empty view avoids the division.
    return view > 0 ? std::copysign(view * (1 - 1 / (std::abs(pull) * 0.55f / view + 1)), pull) : 0;
}

}  // namespace

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Needs<RectTransform>()
        .Required("content", &ScrollView::m_content)
        .Optional("viewport", &ScrollView::m_viewport)
        .Optional("horizontal", &ScrollView::m_horizontal)
        .Optional("vertical", &ScrollView::m_vertical)
        .Optional("elastic", &ScrollView::m_elastic)
        .Optional("inertia", &ScrollView::m_inertia)
        .Optional("deceleration", &ScrollView::m_deceleration);
}

Rect ScrollView::ContentBounds() const {
    // Summed from local positions, which stays exact while a popup is scaled to nothing.
    Vec2 origin(0);
    for (const SceneObject* object = &m_content->Object(); object && object != &Viewport().Object();
         object = object->Parent()) {
        origin += Vec2(object->LocalPosition());
    }
    // Content smaller than the view is treated as filling it, with the spare room shared out by
    // the pivot. With pivot y at 1 it all goes below, so short content rests at the top.
    const Vec2 lacking = glm::max(Viewport().Size() - m_content->Size(), Vec2(0));
    const Vec2 min = origin + m_content->GetRect().Min() - lacking * m_content->Pivot();
    return Rect::FromMinMax(min, min + m_content->Size() + lacking);
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
    const Rect view = Viewport().GetRect(), content = ContentBounds();
    // The move that would bring the content back after `shift`. For a view from 0 to 100 and
    // content from 10 to 300 it is -10. As the bounds are at least as large as the view, only one
    // end can be overshot at a time.
    const Vec2 back =
        glm::min(view.Min() - content.Min() - shift, Vec2(0)) + glm::max(view.Max() - content.Max() - shift, Vec2(0));
    return Allowed(glm::mix(back, Vec2(0), glm::lessThan(glm::abs(back), Vec2(Tolerance))));
}

float ScrollView::NormalisedPosition(Axis axis) const {
    const Rect view = Viewport().GetRect(), content = ContentBounds();
    const float travel = content.Size()[axis] - view.Size()[axis];
    // A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25. With nothing to
    // scroll, the answer is the left or the top.
    return travel > Tolerance ? (view.Min()[axis] - content.Min()[axis]) / travel : axis == Vertical;
}

void ScrollView::SetNormalisedPosition(Axis axis, float position) {
    // Brings pending layout up to date first, as the travel depends on the content's size.
    Layout::RebuildMarked();
    const Rect view = Viewport().GetRect(), content = ContentBounds();
    Vec2 shift(0);
    shift[axis] = view.Min()[axis] - position * (content.Size()[axis] - view.Size()[axis]) - content.Min()[axis];
    m_content->SetAnchoredPosition(m_content->AnchoredPosition() + shift);
    // Otherwise leftover speed would carry the content away from the position just set.
    m_velocity[axis] = 0;
}

void ScrollView::OnPotentialDrag(PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    m_dragStart = Viewport().ScreenToLocal(event.position).value_or(Vec2(0));
    m_contentStart = m_content->AnchoredPosition();
    m_dragFinger = event.fingerId;
    m_dragging = true;
}

void ScrollView::OnDrag(PointerEvent& event) {
    const auto local = Viewport().ScreenToLocal(event.position);
    if (!m_dragging || event.fingerId != m_dragFinger || !local) return;
    // Measured from the start of the drag rather than from the last event, so stretching and
    // clamping do not build up errors.
    Vec2 position = m_contentStart + Allowed(*local - m_dragStart);
    // Overshoot expects a shift from where the content is now, hence the difference.
    const Vec2 back = Overshoot(position - m_content->AnchoredPosition());
    position += back;
    // The position is at the end by now; `back` points inwards, so subtracting the damped pull
    // moves it outwards again.
    if (m_elastic) position -= Vec2(Stretch(back.x, Viewport().Size().x), Stretch(back.y, Viewport().Size().y));
    m_content->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (event.fingerId == m_dragFinger) m_dragging = false;
}

void ScrollView::OnWheel(float notches) {
    // With both directions enabled the wheel scrolls vertically.
    const Vec2 shift = Allowed((m_vertical ? Vec2(0, -notches) : Vec2(notches, 0)) * UnitsPerNotch);
    // Adding the overshoot stops the content exactly at its end, even when it is elastic.
    m_content->SetAnchoredPosition(m_content->AnchoredPosition() + shift + Overshoot(shift));
    StopMovement();
}

void ScrollView::Coast(float seconds) {
    const Vec2 back = Overshoot();
    if (back == Vec2(0) && m_velocity == Vec2(0)) return;
    Vec2 shift(0);
    for (const Axis axis : {Horizontal, Vertical}) {
        if (m_elastic && back[axis] != 0) {
            // Damps from 0 towards the way back, so the result is this frame's shift.
            shift[axis] = Maths::SmoothDamp(0, back[axis], m_velocity[axis], SpringSeconds, seconds);
        } else {
            // The deceleration is the share of speed left after one second, whatever the frame
            // rate: at 0.25, half a second leaves half.
            m_velocity[axis] *= m_inertia ? std::pow(m_deceleration, seconds) : 0;
            shift[axis] = m_velocity[axis] * seconds;
        }
        // The decay alone would only approach zero; this lets the early return above take effect.
        if (std::abs(m_velocity[axis]) < 1) m_velocity[axis] = 0;
    }
    shift = Allowed(shift);
    if (!m_elastic) shift += Overshoot(shift);
    m_content->SetAnchoredPosition(m_content->AnchoredPosition() + shift);
}

void ScrollView::OnLateUpdate() {
    const float seconds = Clock::UnscaledDeltaTime();
    if (seconds > 0 && m_dragging) {
        // Blends in a tenth of the new speed at 0.01 seconds a frame, which evens out jerky
        // fingers. The check for elapsed time also prevents a division by zero.
        m_velocity = Maths::Lerp(m_velocity, (m_content->AnchoredPosition() - m_lastPosition) / seconds, seconds * 10);
    } else if (seconds > 0) {
        Coast(seconds);
    }

    m_lastPosition = m_content->AnchoredPosition();
    // The view is compared too, so resizing it counts as a change even if the content stays put.
    if (ContentBounds() == m_lastBounds && Viewport().GetRect() == m_lastView) return;
    // Stored before raising, so a move made by a listener is noticed in the next frame.
    m_lastBounds = ContentBounds();
    m_lastView = Viewport().GetRect();
    OnValueChanged.Raise({NormalisedPosition(Horizontal), NormalisedPosition(Vertical)});
}

void ScrollView::OnDisable() {
    // A drag cut short by disabling would otherwise still count as running once enabled again.
    m_dragging = false;
    StopMovement();
}
