/*
 * Switches a control on and off and lets the toggles of a group exclude each other. Set applies
 * the group's rules, while Store makes the change without them, which is how a group or a fellow
 * toggle forces one off. SetGroup lists a toggle only while it is active and enabled, so OnEnable
 * and OnDisable both go through it to bring the list up to date.
 */
#include "engine/canvas/controls/Toggle.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(Toggle)
VELMORA_TYPE(ToggleGroup)

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Optional("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

Handle<Toggle> ToggleGroup::ActiveToggle() const {
    const auto active = std::ranges::find_if(m_toggles, [](const auto& toggle) { return toggle->IsOn(); });
    return active == m_toggles.end() ? nullptr : *active;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Loops over a copy, because a listener called from Store may change the list.
    // m_allowSwitchOff is not asked here.
    for (const auto& toggle : std::vector(m_toggles)) {
        if (toggle) toggle->Store(false, notify);
    }
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Selectable>()
        .Optional("isOn", &Toggle::m_isOn)
        .Optional("group", &Toggle::m_group)
        .Optional("whenOn", &Toggle::m_whenOn)
        .Optional("whenOff", &Toggle::m_whenOff)
        .Optional("onValueChanged", &Toggle::m_onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    // Erasing first keeps a toggle that rejoins its own group from being listed twice.
    if (m_group) std::erase(m_group->m_toggles, Handle(this));
    m_group = std::move(group);
    if (!m_group || !IsActiveAndEnabled()) return;
    m_group->m_toggles.emplace_back(this);
    // A newcomer that is on wins: the one that was on before goes off and notifies.
    if (m_isOn) SwitchOthersOff(true);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::ShowValue() {
    for (const auto& object : m_whenOn) object->SetActive(m_isOn);
    for (const auto& object : m_whenOff) object->SetActive(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(m_group);
    ShowValue();
}

void Toggle::OnDisable() {
    SetGroup(m_group);
    Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    const bool grouped = m_group && IsActiveAndEnabled();
    if (grouped && !on && !m_group->AllowsSwitchOff()) return;
    // The others go off first, so their listeners run while this toggle is still off.
    if (grouped && on) SwitchOthersOff(notify);
    Store(on, notify);
}

void Toggle::Store(bool on, bool notify) {
    // The new value is stored before listeners run, so one that sets the same value again ends
    // here.
    if (std::exchange(m_isOn, on) == on) return;
    ShowValue();
    if (!notify) return;
    m_onValueChanged.Invoke(on);
    OnValueChanged.Raise(on);
}

void Toggle::SwitchOthersOff(bool notify) {
    for (const auto& other : std::vector(m_group->m_toggles)) {
        if (other && other.Get() != this) other->Store(false, notify);
    }
}
