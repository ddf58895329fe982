/*
 * Shows one of four objects for the toggle's state, plays a sound when it is switched on, and in
 * ValueToggle reports a number on each switch. RefreshObjects picks the object, and runs again
 * after a state or value change and after Enable or EnableCTA. The number is sent from the
 * toggle's change event, so it depends on that event being raised.
 */
#include "game/hud/controls/VOSKToggle.h"

#include "engine/assets/Type.h"
#include "game/hud/controls/ControlHelpers.h"

VELMORA_TYPE(VOSKToggle)
VELMORA_TYPE(ValueToggle)

void VOSKToggle::Describe(Type<VOSKToggle>& type) {
    type.Base<Toggle>()
        .Optional("stateManagesObjects", &VOSKToggle::m_stateManagesObjects)
        .Optional("onObject", &VOSKToggle::m_onObject)
        .Optional("offObject", &VOSKToggle::m_offObject)
        .Optional("disabledObject", &VOSKToggle::m_disabledObject)
        .Optional("ctaObject", &VOSKToggle::m_CTAObject)
        .Optional("nufObject", &VOSKToggle::m_nufObject)
        .Optional("onPressedSFX", &VOSKToggle::m_onPressedSFX)
        .Names("sound")
        .Method("Enable", &VOSKToggle::Enable);
}

void VOSKToggle::Enable(bool isEnabled) {
    SetInteractable(isEnabled);
    RefreshObjects();
}

void VOSKToggle::EnableCTA(bool enable, bool isAmplified) {
    // Starting a call to action also makes the toggle usable; ending one leaves interactable as it
    // was.
    if (enable) Enable(true);
    m_CTAActive = enable;
    ShowIfPresent(m_nufObject, enable && isAmplified);
    RefreshObjects();
}

void VOSKToggle::RefreshObjects() {
    if (!m_stateManagesObjects) return;
    // Being unusable outranks the call to action, which outranks on and off, so the four
    // conditions below exclude one another.
    const bool plain = Interactable() && !m_CTAActive;
    ShowIfPresent(m_disabledObject, !Interactable());
    ShowIfPresent(m_CTAObject, Interactable() && m_CTAActive);
    ShowIfPresent(m_onObject, plain && !IsOn());
    ShowIfPresent(m_offObject, plain && IsOn());
}

void VOSKToggle::OnFirstFrame() {
    OnValueChanged.Subscribe(this, &VOSKToggle::OnSwitched);
}

void VOSKToggle::OnStateChanged(State state, bool instant) {
    Toggle::OnStateChanged(state, instant);
    RefreshObjects();
}

void VOSKToggle::ShowValue() {
    Toggle::ShowValue();
    RefreshObjects();
}

void VOSKToggle::OnSwitched(bool isOn) {
    if (isOn) PlayInterfaceSound(m_onPressedSFX);
}

void ValueToggle::Describe(Type<ValueToggle>& type) {
    type.Base<VOSKToggle>()
        .Optional("toggleValue", &ValueToggle::m_toggleValue)
        .Optional("onIntToggle", &ValueToggle::m_onIntToggle);
}

void ValueToggle::SendValues(bool) {
    // Holds back both the binding and the event, so a caller can let the change event run without
    // the number being reported.
    if (BlockValueSend) return;
    m_onIntToggle.Invoke(m_toggleValue);
    OnIntToggle.Raise(m_toggleValue);
}

void ValueToggle::OnEnable() {
    VOSKToggle::OnEnable();
    // Paired with the unsubscribe in OnDisable, so a disabled toggle reports no number and
    // enabling it again does not subscribe it twice.
    OnValueChanged.Subscribe(this, &ValueToggle::SendValues);
}

void ValueToggle::OnDisable() {
    OnValueChanged.Unsubscribe(this, &ValueToggle::SendValues);
    VOSKToggle::OnDisable();
}
