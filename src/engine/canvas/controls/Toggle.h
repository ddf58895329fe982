#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/scene/Binding.h"

class Toggle;

/// Lets at most one of its enabled toggles be on, and unless it allows switching off, keeps that one on.
class ToggleGroup : public Component {
public:
    static void Describe(Type<ToggleGroup>& type);

    bool AllowsSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    Handle<Toggle> ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;

    bool m_allowSwitchOff = false;
    std::vector<Handle<Toggle>> m_toggles;
};

/// A control that a tap switches on and off. The objects `whenOn` and `whenOff` show its value.
class Toggle : public Selectable, public IClickHandler {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Handle<ToggleGroup> Group() const { return m_group; }
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(PointerEvent& event) override;

    Event<bool> OnValueChanged;

protected:
    /// Runs on enabling and on every change, notified or not.
    virtual void ShowValue();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void Store(bool on, bool notify);
    void SwitchOthersOff(bool notify);

    bool m_isOn = false;
    Handle<ToggleGroup> m_group;
    std::vector<Handle<SceneObject>> m_whenOn, m_whenOff;
    Binding m_onValueChanged;
};
