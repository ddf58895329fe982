#pragma once

#include "engine/canvas/controls/Button.h"

class Graphic;

/// The game's button: a sound when pressed, an object for each look, a call-to-action look that a tutorial can amplify,
/// and, if asked, an event that repeats while it is held.
class VOSKButton : public Button {
public:
    static void Describe(Type<VOSKButton>& type);

    void EnableCTA(bool isEnabled);
    void AmplifyCTA(bool isEnabled);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

protected:
    void OnStateChanged(State state, bool instant) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowStateObjects(State state) const;
    void RepeatIfDue();

    bool m_stateManagesObjects = false;
    Handle<SceneObject> m_defaultObject, m_pressedObject, m_disabledObject, m_ctaObject, m_ctaPressedObject,
        m_nufObject;
    Handle<Graphic> m_label;
    Colour m_enabledTextColor, m_disabledTextColor;
    std::string m_onPressedSFX = "event:/UIMenu/Buttons/InfoButton";
    bool m_amplifyCTA = false, m_isCTA = false;

    bool m_doHeldDownEvent = false;
    Binding m_onButtonHeld;
    float m_firstRepeatDelay = 0.8f, m_repeatDelay = 0.1f;
    bool m_isHeld = false;
    double m_nextRepeatTime = 0;
};
