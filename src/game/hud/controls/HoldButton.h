#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/scene/Binding.h"

/// Fires once it has been held for a while. Its hold value rises from 0 to 1 while it is pressed, and afterwards
/// decays, or without a decay time drops at once.
class HoldButton : public Selectable {
public:
    static void Describe(Type<HoldButton>& type);

    bool BeingHeld() const { return CurrentState() == State::Pressed; }
    /// With `resetHolding`, a press that goes on may fire again.
    void SetHoldValue(float value, bool resetHolding);
    void SetTriggered(bool isPressed) { m_triggered = isPressed; }
    /// Marks a press that arrived from elsewhere; on the next frame a trigger is kept only while it is still pressed.
    void SetHolding(bool buttonDown) { m_buttonDown = buttonDown; }
    /// Replace what the authored button calls when held, or when it lets go.
    void SetOnHeld(Binding onHeld) { m_onButtonHeld = std::move(onHeld); }
    void SetOnReleased(Binding onReleased) { m_onButtonReleased = std::move(onReleased); }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelectionChanged(bool selected) override;

    /// With 0 until the value has passed the minimum, so that a brush of the finger shows nothing.
    Event<float> OnHoldValueChanged;
    Event<> OnButtonHeld;
    /// When the value drops at once.
    Event<> OnButtonReleased;

protected:
    void OnStateChanged(State state, bool instant) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    float m_minimumHoldValue = 0.05f, m_holdTime = 2, m_decayTime = 0;
    Handle<SceneObject> m_defaultObject, m_pressedObject, m_disabledObject;
    Binding m_onHoldValueChanged, m_onButtonHeld, m_onButtonReleased;
    float m_heldValue = 0;
    bool m_triggered = false, m_buttonDown = false, m_selected = false;
};
