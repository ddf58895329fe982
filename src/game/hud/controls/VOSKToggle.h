#pragma once

#include "engine/canvas/controls/Toggle.h"

/// The game's toggle: a sound when it is switched on, and an object for each look. Its `onObject` is what invites a
/// tap, so it shows while the toggle is *off*, and `offObject` while it is on.
class VOSKToggle : public Toggle {
public:
    static void Describe(Type<VOSKToggle>& type);

    /// Makes it interactable or not.
    void Enable(bool isEnabled);
    bool IsToggleEnabled() const { return Interactable(); }
    void EnableCTA(bool enable, bool isAmplified);
    bool CTAActive() const { return m_CTAActive; }
    void SetCTAActive(bool active) { m_CTAActive = active; }
    void RefreshObjects();

protected:
    void OnFirstFrame() override;
    void OnStateChanged(State state, bool instant) override;
    void ShowValue() override;

private:
    void OnSwitched(bool isOn);

    bool m_stateManagesObjects = false;
    Handle<SceneObject> m_onObject, m_offObject, m_disabledObject, m_CTAObject, m_nufObject;
    std::string m_onPressedSFX;
    bool m_CTAActive = false;
};

/// A toggle that stands for a number, and reports that number whenever it is switched on or off.
class ValueToggle : public VOSKToggle {
public:
    static void Describe(Type<ValueToggle>& type);

    int ToggleValue() const { return m_toggleValue; }
    void SetValue(int newValue) { m_toggleValue = newValue; }
    void SendValues(bool isOn);

    bool BlockValueSend = false;
    Event<int> OnIntToggle;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_toggleValue = -1;
    Binding m_onIntToggle;
};
