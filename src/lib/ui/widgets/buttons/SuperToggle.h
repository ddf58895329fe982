#pragma once

#include "lib/ui/widgets/buttons/SuperButton.h"

namespace Ombrel::UI {

class SuperToggle;

/// Lets only one of its enabled toggles be on. Unless it allows switching off, exactly one is.
class SuperToggleGroup : public Component {
public:
    static void Describe(Type<SuperToggleGroup>& type);

    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    const std::vector<Handle<SuperToggle>>& RegisteredToggles() const { return m_toggles; }
    bool AnyTogglesOn() const;

    /// Switches the others off. Throws std::invalid_argument for a toggle of another group.
    void NotifyToggleOn(const SuperToggle& toggle, bool sendCallback = true);
    /// Even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    /// Switches the first toggle on if one must be and none is.
    void EnsureValidState();
    /// Add the toggle unless it is there already, and take it out if it is. Neither switches any toggle.
    void RegisterToggle(SuperToggle& toggle);
    void UnregisterToggle(SuperToggle& toggle);

protected:
    void OnFirstFrame() override { EnsureValidState(); }

private:
    bool m_allowSwitchOff = false;
    std::vector<Handle<SuperToggle>> m_toggles;
};

/// A super button that a tap switches on and off. Its visuals see that as the state `ToggleOn`.
class SuperToggle : public SuperButton {
public:
    static void Describe(Type<SuperToggle>& type);

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    /// When its group keeps it on, the callback says so.
    void Set(bool value, bool sendCallback);

    Handle<SuperToggleGroup> Group() const { return m_group; }
    void SetGroup(Handle<SuperToggleGroup> group) { SetToggleGroup(std::move(group), true); }

    void OnPointerClick(PointerEvent& event) override;

    Event<bool> OnValueChanged;

protected:
    SelectionState CurrentSelectionState() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Leaves its group for this one, which it joins while it is enabled; `store` makes it its group for good.
    void SetToggleGroup(Handle<SuperToggleGroup> group, bool store);

    bool m_isOn = false;
    Handle<SuperToggleGroup> m_group;
    Binding m_onValueChanged;
};

}  // namespace Ombrel::UI
