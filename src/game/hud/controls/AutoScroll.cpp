/*
 * Moves the content upwards a little each frame between two limits, and puts it back at the lower
 * one after a wait at the end. LayoutComplete measures those limits, which are both 0 until it has
 * run. Dragging and the wheel share MoveByHand, which keeps within the limits and restarts both
 * delays.
 */
#include "game/hud/controls/AutoScroll.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/canvas/layout/Layout.h"

VELMORA_TYPE(AutoScroll)

void AutoScroll::Describe(Type<AutoScroll>& type) {
    type.Base<ScrollView>()
        .Optional("autoScrollSpeed", &AutoScroll::m_autoScrollSpeed)
        .Optional("scrollEndPosition", &AutoScroll::m_scrollEndPosition)
        .Optional("wraps", &AutoScroll::m_wraps)
        .Optional("wrapDelaySeconds", &AutoScroll::m_wrapDelaySeconds)
        .Optional("delayOnEnter", &AutoScroll::m_delayOnEnter)
        .Optional("allowUserInput", &AutoScroll::m_allowUserInput)
        .Optional("delayOnUserInput", &AutoScroll::m_delayOnUserInput)
        .Optional("playerInputScrollDelaySeconds", &AutoScroll::m_playerInputScrollDelaySeconds);
}

void AutoScroll::LayoutComplete() {
    // The sizes read below are only right once the layout has been rebuilt.
    Layout::RebuildNow(Object());
    Content().SetAnchoredPosition(m_startPosition);
    m_resetPosition = -Viewport().Size().y;
    // With a view 600 high, content 2000 high and the default end of 100, the content travels from
    // -600 to 2100.
    m_scrollEnd = m_scrollEndPosition + Content().Size().y;
    EnterScreenDelay();
}

void AutoScroll::SetScroll(float y) {
    Content().SetAnchoredPosition({Content().AnchoredPosition().x, y});
}

void AutoScroll::ResetScroll() {
    SetScroll(ResetPosition());
    m_currentWrapDelay = m_wrapDelaySeconds;
}

void AutoScroll::StartDelay() {
    m_currentScrollDelay = m_playerInputScrollDelaySeconds;
    m_currentWrapDelay = m_wrapDelaySeconds;
}

void AutoScroll::OnBeginDrag(PointerEvent& event) {
    m_isDragging = m_allowUserInput && CheckVertical(event);
}

void AutoScroll::OnDrag(PointerEvent& event) {
    // Both points are converted to the view's own units, so the content keeps up with the finger
    // at any canvas scale.
    const auto now = Viewport().ScreenToLocal(event.position),
               before = Viewport().ScreenToLocal(event.position - event.delta);
    if (m_isDragging && now && before) MoveByHand(now->y - before->y);
}

void AutoScroll::OnEndDrag(PointerEvent&) {
    if (std::exchange(m_isDragging, false)) StartDelay();
}

void AutoScroll::OnWheel(float notches) {
    if (m_allowUserInput) MoveByHand(-notches * UnitsPerNotch);
}

void AutoScroll::MoveByHand(float distance) {
    SetScroll(std::max(std::min(CurrentPosition() + distance, ScrollEnd()), ResetPosition()));
    StartDelay();
}

void AutoScroll::OnEnable() {
    ScrollView::OnEnable();
    m_startPosition = Content().AnchoredPosition();
    m_isDragging = false;
    EnterScreenDelay();
}

void AutoScroll::OnUpdate() {
    const float seconds = Clock::DeltaTime();
    // The same counter holds the delay on entering, so switching m_delayOnUserInput off skips that
    // pause too.
    if (m_isDragging || (m_delayOnUserInput && m_currentScrollDelay > 0)) {
        m_currentScrollDelay -= seconds;
        return;
    }
    const float next = CurrentPosition() + m_autoScrollSpeed * seconds;
    if (next < ResetPosition()) return ResetScroll();
    if (next <= ScrollEnd()) return SetScroll(next);
    // Past the end the content stays where it is while this wait runs down; without m_wraps it
    // remains there.
    m_currentWrapDelay -= seconds;
    if (m_currentWrapDelay <= 0 && m_wraps) ResetScroll();
}
