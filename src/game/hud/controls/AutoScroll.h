#pragma once

#include "engine/canvas/controls/ScrollView.h"

/// A list that rolls upwards by itself, like film credits, and comes round again from below. The player may drag it,
/// after which it rests for a moment.
class AutoScroll : public ScrollView {
public:
    static void Describe(Type<AutoScroll>& type);

    /// Starts again from where the content stood when shown, with the content's present size.
    void LayoutComplete();
    float CurrentPosition() const { return Content().AnchoredPosition().y; }
    void SetScroll(float y);
    /// Puts the content just below the view.
    void ResetScroll();
    void StartDelay();
    void EnterScreenDelay() { m_currentScrollDelay = m_currentWrapDelay = m_delayOnEnter; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(float notches) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    /// It runs past both ends on purpose, so nothing springs back.
    void OnLateUpdate() override {}

private:
    static bool CheckVertical(const PointerEvent& event) { return event.delta.y != 0; }
    float ResetPosition() const { return m_resetPosition; }
    float ScrollEnd() const { return m_scrollEnd; }
    void MoveByHand(float distance);

    float m_autoScrollSpeed = 100, m_scrollEndPosition = 100;
    bool m_wraps = true, m_allowUserInput = true, m_delayOnUserInput = true;
    float m_wrapDelaySeconds = 2, m_delayOnEnter = 1, m_playerInputScrollDelaySeconds = 2;

    float m_currentScrollDelay = 0, m_currentWrapDelay = 0, m_scrollEnd = 0, m_resetPosition = 0;
    bool m_isDragging = false;
    Vec2 m_startPosition;
};
