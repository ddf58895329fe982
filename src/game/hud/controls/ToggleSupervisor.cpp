/*
 * Turns each kind of selection into a test on a toggle's value and runs it over a cache of child
 * toggles. The cache is filled when empty and keyed by value, so of two toggles sharing a value
 * only the one found last is driven.
 */
#include "game/hud/controls/ToggleSupervisor.h"

#include "engine/assets/Type.h"
#include "game/hud/controls/VOSKToggle.h"

VELMORA_TYPE(ToggleSupervisor)

void ToggleSupervisor::Show(const std::set<int>& enabledToggles, Options options) {
    ShowWhere([&](int value) { return enabledToggles.contains(value); }, options);
}

void ToggleSupervisor::Show(const std::vector<bool>& onValues, Options options) {
    ShowWhere([&](int value) { return value >= 0 && value < std::ssize(onValues) && onValues[value]; }, options);
}

void ToggleSupervisor::ShowBitValue(int value, bool invert, Options options) {
    // With value 5, binary 101, toggles 0 and 2 go on and toggle 1 goes off; invert swaps that.
    // The mask keeps the shift between 0 and 31.
    ShowWhere([&](int bit) { return ((value >> (bit & 31) & 1) != 0) != invert; }, options);
}

void ToggleSupervisor::ShowSingleValue(int value, Options options) {
    ShowWhere([&](int candidate) { return candidate == value; }, options);
}

void ToggleSupervisor::SetToggle(ValueToggle& toggle, bool isOn, bool sendNotify, bool sendValueNotify) {
    // Has to be set before the change, since the toggle sends its value from inside its change
    // event.
    toggle.BlockValueSend = !sendValueNotify;
    sendNotify ? toggle.SetIsOn(isOn) : toggle.SetIsOnWithoutNotify(isOn);
    toggle.BlockValueSend = false;
}

void ToggleSupervisor::ShowWhere(const std::function<bool(int)>& isOn, Options options) {
    // Toggles are filed under the value they had when found, so one added or renumbered later
    // needs this.
    if (options.reevaluateChildren) m_toggles.clear();
    if (m_toggles.empty()) {
        for (const auto& toggle : GetComponentsInChildren<ValueToggle>(Inactive::Include)) {
            if (toggle->GetComponentInParent<ToggleSupervisor>(Inactive::Include).Get() == this)
                m_toggles[toggle->ToggleValue()] = toggle;
        }
    }
    for (const auto& [value, toggle] : m_toggles) {
        if (toggle) SetToggle(*toggle, isOn(value), options.sendNotify, options.sendValueNotify);
    }
}
