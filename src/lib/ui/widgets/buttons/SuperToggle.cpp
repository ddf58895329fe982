/*
 * Adds an on/off value to the button and lets a group keep its toggles consistent. A change goes
 * through `Set`, which stores the value first, then lets the group correct it or switch the others
 * off, and last tells the listeners. Only enabled toggles are registered with the group, and
 * `NotifyToggleOn` throws for others, so registration has to come first.
 */
#include "lib/ui/widgets/buttons/SuperToggle.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"

namespace Ombrel::UI {

VELMORA_TYPE(SuperToggle)
VELMORA_TYPE(SuperToggleGroup)

void SuperToggleGroup::Describe(Type<SuperToggleGroup>& type) {
    type.Optional("allowSwitchOff", &SuperToggleGroup::m_allowSwitchOff);
}

bool SuperToggleGroup::AnyTogglesOn() const {
    return std::ranges::any_of(m_toggles, [](const auto& toggle) { return toggle->IsOn(); });
}

void SuperToggleGroup::NotifyToggleOn(const SuperToggle& toggle, bool sendCallback) {
    if (std::ranges::count(m_toggles, &toggle, &Handle<SuperToggle>::Get) == 0) {
        throw std::invalid_argument(
            Format("Toggle {0} is not part of ToggleGroup {1}", toggle.Object().Name(), Object().Name()));
    }
    // Walks a copy, since callbacks run by `Set` may register or unregister toggles. The caller is
    // already on by now, so the others are not held on by the group's rule.
    for (const auto& other : std::vector(m_toggles)) {
        if (other && other.Get() != &toggle) other->Set(false, sendCallback);
    }
}

void SuperToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Without this, the last toggle to go off would find none on and switch itself back on.
    const bool allowed = std::exchange(m_allowSwitchOff, true);
    for (const auto& toggle : std::vector(m_toggles)) {
        if (toggle) toggle->Set(false, sendCallback);
    }
    m_allowSwitchOff = allowed;
}

void SuperToggleGroup::EnsureValidState() {
    if (!m_allowSwitchOff && !m_toggles.empty() && !AnyTogglesOn()) m_toggles.front()->SetIsOn(true);
}

void SuperToggleGroup::RegisterToggle(SuperToggle& toggle) {
    if (std::ranges::count(m_toggles, &toggle, &Handle<SuperToggle>::Get) == 0) m_toggles.emplace_back(&toggle);
}

void SuperToggleGroup::UnregisterToggle(SuperToggle& toggle) {
    std::erase(m_toggles, Handle(&toggle));
}

void SuperToggle::Describe(Type<SuperToggle>& type) {
    type.Base<SuperButton>()
        .Optional("isOn", &SuperToggle::m_isOn)
        .Optional("group", &SuperToggle::m_group)
        .Optional("onValueChanged", &SuperToggle::m_onValueChanged)
        .Method("SetIsOn", &SuperToggle::SetIsOn);
}

void SuperToggle::Set(bool value, bool sendCallback) {
    if (std::exchange(m_isOn, value) == value) return;

    if (m_group && IsActiveAndEnabled()) {
        // Tapping the only toggle that is on clears `m_isOn`; if the group forbids that and finds
        // no other on, the toggle is on again, and listeners get true.
        m_isOn = m_isOn || (!m_group->AllowSwitchOff() && !m_group->AnyTogglesOn());
        if (m_isOn) m_group->NotifyToggleOn(*this, sendCallback);
    }
    if (sendCallback) {
        // Both calls get the same value even if the first listener changes the toggle.
        const bool isOn = m_isOn;
        m_onValueChanged.Invoke(isOn);
        OnValueChanged.Raise(isOn);
    }
}

void SuperToggle::SetToggleGroup(Handle<SuperToggleGroup> group, bool store) {
    if (m_group) m_group->UnregisterToggle(*this);
    if (store) m_group = group;
    if (!group || !IsActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    if (m_isOn) group->NotifyToggleOn(*this);
}

void SuperToggle::OnPointerClick(PointerEvent& event) {
    SuperButton::OnPointerClick(event);
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

SelectionState SuperToggle::CurrentSelectionState() const {
    return SuperButton::CurrentSelectionState() | (m_isOn ? SelectionState::ToggleOn : SelectionState::None);
}

void SuperToggle::OnEnable() {
    SuperButton::OnEnable();
    // Passing `store` as false joins the group again without changing `m_group`.
    SetToggleGroup(m_group, false);
}

void SuperToggle::OnDisable() {
    if (m_group) m_group->UnregisterToggle(*this);
    SuperButton::OnDisable();
}

void SuperToggle::OnDestroy() {
    if (m_group) m_group->EnsureValidState();
    SuperButton::OnDestroy();
}

}  // namespace Ombrel::UI
