/*
 * Fills a value from 0 to 1 while the button is held and lowers it once let go. OnUpdate drives
 * this, and each change goes through SetHoldValue, which clamps it and tells the listeners.
 * m_triggered marks a hold that has been completed, so that the held events go out once until the
 * press ends.
 */
#include "game/hud/controls/HoldButton.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "game/hud/controls/ControlHelpers.h"

#include <utility>

VELMORA_TYPE(HoldButton)

void HoldButton::Describe(Type<HoldButton>& type) {
    type.Base<Selectable>()
        .Optional("minimumHoldValue", &HoldButton::m_minimumHoldValue)
        .Optional("holdTime", &HoldButton::m_holdTime)
        .Optional("decayTime", &HoldButton::m_decayTime)
        .Optional("defaultObject", &HoldButton::m_defaultObject)
        .Optional("pressedObject", &HoldButton::m_pressedObject)
        .Optional("disabledObject", &HoldButton::m_disabledObject)
        .Optional("onHoldValueChanged", &HoldButton::m_onHoldValueChanged)
        .Optional("onButtonHeld", &HoldButton::m_onButtonHeld)
        .Optional("onButtonReleased", &HoldButton::m_onButtonReleased);
}

void HoldButton::SetHoldValue(float value, bool resetHolding) {
    m_heldValue = Maths::Clamp01(value);
    if (resetHolding) m_triggered = m_buttonDown = false;
    // Only the reported value is cut off; m_heldValue keeps growing beneath it. With a minimum of
    // 0.2, a held value of 0.15 is shown as 0 and 0.25 as 0.25.
    const float shown = m_heldValue <= m_minimumHoldValue ? 0 : m_heldValue;
    m_onHoldValueChanged.Invoke(shown);
    OnHoldValueChanged.Raise(shown);
}

void HoldButton::OnStateChanged(State state, bool) {
    m_triggered &= state == State::Pressed;
    ShowIfPresent(m_defaultObject, state != State::Pressed && state != State::Disabled);
    ShowIfPresent(m_pressedObject, state == State::Pressed);
    ShowIfPresent(m_disabledObject, state == State::Disabled);
}

void HoldButton::OnEnable() {
    Selectable::OnEnable();
    SetHoldValue(0, true);
}

void HoldButton::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    m_triggered &= BeingHeld();
    m_selected = true;
}

void HoldButton::OnPointerUp(PointerEvent& event) {
    Selectable::OnPointerUp(event);
    m_triggered &= BeingHeld();
}

void HoldButton::OnSelectionChanged(bool selected) {
    Selectable::OnSelectionChanged(selected);
    m_selected = selected;
}

void HoldButton::OnUpdate() {
    if (std::exchange(m_buttonDown, false)) m_triggered &= BeingHeld();
    if (BeingHeld()) {
        if (m_triggered) return;
        // With a hold time of 2 seconds, half a second adds 0.25. A hold time of 0 fills it at
        // once and avoids the division.
        SetHoldValue(m_holdTime > 0 ? m_heldValue + Clock::DeltaTime() / m_holdTime : 1, false);
        if (m_heldValue < 1) return;
        // Set before the events, so that a listener that calls SetHoldValue with resetHolding has
        // its reset kept.
        m_triggered = true;
        m_onButtonHeld.Invoke();
        OnButtonHeld.Raise();
    } else if (m_heldValue > 0 && m_decayTime > 0) {
        SetHoldValue(m_heldValue - Clock::DeltaTime() / m_decayTime, false);
    } else if (m_heldValue > 0) {
        // Without a decay time the value drops in one step, and listeners have seen 0 before the
        // released events arrive.
        SetHoldValue(0, false);
        m_onButtonReleased.Invoke();
        OnButtonReleased.Raise();
    }
}

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    // Disabling in the middle of a hold also reports 0, so nothing stays partly filled.
    SetHoldValue(0, true);
    m_selected = false;
}
