/*
 * Adds to the base button a look and a sound chosen by state, a call-to-action look, and a held
 * event that fires at the press and then repeats. State changes go through OnStateChanged, which
 * calls the base first and then updates label, sound and objects. Holding runs apart from that:
 * pointer down starts it, the frame update repeats it, and pointer up, pointer exit or disabling
 * ends it.
 */
#include "game/hud/controls/VOSKButton.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/canvas/graphics/Graphic.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/hud/controls/ControlHelpers.h"

VELMORA_TYPE(VOSKButton)

void VOSKButton::Describe(Type<VOSKButton>& type) {
    type.Base<Button>()
        .Optional("stateManagesObjects", &VOSKButton::m_stateManagesObjects)
        .Optional("defaultObject", &VOSKButton::m_defaultObject)
        .Optional("pressedObject", &VOSKButton::m_pressedObject)
        .Optional("disabledObject", &VOSKButton::m_disabledObject)
        .Optional("ctaObject", &VOSKButton::m_ctaObject)
        .Optional("ctaPressedObject", &VOSKButton::m_ctaPressedObject)
        .Optional("nufObject", &VOSKButton::m_nufObject)
        .Optional("label", &VOSKButton::m_label)
        .Optional("enabledTextColor", &VOSKButton::m_enabledTextColor)
        .Optional("disabledTextColor", &VOSKButton::m_disabledTextColor)
        .Optional("onPressedSFX", &VOSKButton::m_onPressedSFX)
        .Names("sound")
        .Optional("amplifyCTA", &VOSKButton::m_amplifyCTA)
        .Optional("isCTA", &VOSKButton::m_isCTA)
        .Optional("doHeldDownEvent", &VOSKButton::m_doHeldDownEvent)
        .Optional("onButtonHeld", &VOSKButton::m_onButtonHeld)
        .Optional("firstRepeatDelay", &VOSKButton::m_firstRepeatDelay)
        .Optional("repeatDelay", &VOSKButton::m_repeatDelay)
        .Method("EnableCTA", &VOSKButton::EnableCTA)
        .Method("AmplifyCTA", &VOSKButton::AmplifyCTA);
}

void VOSKButton::EnableCTA(bool isEnabled) {
    m_isCTA = isEnabled;
    // Replays the current state, because the call-to-action objects are switched only while a
    // state is being applied.
    OnStateChanged(CurrentState(), false);
}

void VOSKButton::AmplifyCTA(bool isEnabled) {
    m_amplifyCTA = isEnabled;
    ShowIfPresent(m_nufObject, isEnabled && m_defaultObject && m_defaultObject->IsActiveInHierarchy());
}

void VOSKButton::OnPointerDown(PointerEvent& event) {
    Button::OnPointerDown(event);
    Log::Verbose(LogID::UI, "Pointer down on {0}", Object().Name());
    // The exchange comes last, so a press on a disabled button does not count as held. A second
    // pointer down during a hold neither fires nor restarts the delay.
    if (!m_doHeldDownEvent || !IsInteractable() || std::exchange(m_isHeld, true)) return;
    // With the default delays a hold fires at once, again after about 0.8 seconds, then about
    // every 0.1 seconds.
    m_nextRepeatTime = Clock::RealSeconds() + m_firstRepeatDelay;
    m_onButtonHeld.Invoke();
}

void VOSKButton::OnPointerUp(PointerEvent& event) {
    Button::OnPointerUp(event);
    Log::Verbose(LogID::UI, "Pointer up on {0}", Object().Name());
    m_isHeld = false;
}

void VOSKButton::OnPointerExit(PointerEvent& event) {
    Button::OnPointerExit(event);
    m_isHeld = false;
}

void VOSKButton::OnStateChanged(State state, bool instant) {
    Button::OnStateChanged(state, instant);
    if (m_label) m_label->SetColour(state == State::Disabled ? m_disabledTextColor : m_enabledTextColor);
    if (m_label && state == State::Disabled) AmplifyCTA(false);
    if (state == State::Pressed) PlayInterfaceSound(m_onPressedSFX);
    if (m_stateManagesObjects) ShowStateObjects(state);
    // Has to follow the object switching above, because the amplified object shows only if the
    // default object is already active.
    if (state == State::Normal) AmplifyCTA(m_amplifyCTA);
}

void VOSKButton::ShowStateObjects(State state) const {
    const bool pressed = state == State::Pressed, resting = !pressed && state != State::Disabled;
    ShowIfPresent(m_defaultObject, resting);
    ShowIfPresent(m_pressedObject, pressed);
    ShowIfPresent(m_disabledObject, state == State::Disabled);
    ShowIfPresent(m_ctaObject, m_isCTA && resting);
    ShowIfPresent(m_ctaPressedObject, m_isCTA && pressed);
}

void VOSKButton::OnEnable() {
    // An amplified object that is showing while no tutorial runs is put out. This clears the flag
    // as well, so the next line does not light it again.
    if (m_nufObject && m_nufObject->IsActiveInHierarchy() && !TutorialGate::IsTutorialRunning()) AmplifyCTA(false);
    if (m_amplifyCTA) AmplifyCTA(true);
    Button::OnEnable();
}

void VOSKButton::OnUpdate() {
    if (m_isHeld) RepeatIfDue();
}

void VOSKButton::OnDisable() {
    // Without this, a button disabled in mid-hold would go on repeating as soon as it was enabled
    // again.
    m_isHeld = false;
    Button::OnDisable();
}

void VOSKButton::RepeatIfDue() {
    if (Clock::RealSeconds() < m_nextRepeatTime) return;
    // Counted from now and not from the time that was due, so a long frame gives one call, not a
    // burst.
    m_nextRepeatTime = Clock::RealSeconds() + m_repeatDelay;
    m_onButtonHeld.Invoke();
}
