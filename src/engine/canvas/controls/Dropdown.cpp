/*
 * Shows one clone of the template button for each option while the list is open, and destroys the
 * clones when it closes. Every change of the index passes through SetValueWithoutNotify, which
 * clamps it and writes the caption; SetValue adds the notifications.
 */
#include "engine/canvas/controls/Dropdown.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/input/Input.h"

VELMORA_TYPE(Dropdown)

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Base<Selectable>()
        .Required("caption", &Dropdown::m_caption)
        .Required("list", &Dropdown::m_list)
        .Required("item", &Dropdown::m_item)
        .Optional("options", &Dropdown::m_options)
        .Optional("value", &Dropdown::m_value)
        .Optional("onValueChanged", &Dropdown::m_onValueChanged);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    Close();
    // Fits the old index to the new options without notifying: index 4 becomes 2 when three
    // options remain.
    SetValueWithoutNotify(m_value);
}

void Dropdown::SetValue(int index) {
    const int before = m_value;
    SetValueWithoutNotify(index);
    // Compares after clamping: with three options and index 2 chosen, asking for 9 notifies
    // nobody.
    if (m_value == before) return;
    m_onValueChanged.Invoke(m_value);
    OnValueChanged.Raise(m_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // The lower bound is applied last, so an empty list, whose upper bound is -1, still gives 0.
    m_value = std::max(std::min(index, static_cast<int>(m_options.size()) - 1), 0);
    m_caption->SetText(m_options.empty() ? "" : m_options[m_value]);
}

void Dropdown::OnPointerClick(PointerEvent&) {
    // Comes before the interactable check, so an open list can be closed even when the control is
    // not interactable.
    if (m_list->IsActiveSelf()) return Close();
    if (IsInteractable()) Open();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    SetOptions(m_options);
}

void Dropdown::OnUpdate() {
    if (!m_list->IsActiveSelf()) return;
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        const auto hit = EventSystem::ObjectAt(touch.position);
        // Touches on the dropdown or its descendants are left to their clicks; closing here would
        // let the click on the caption open the list again.
        if (!hit || !hit->IsWithin(Object())) Close();
    }
}

void Dropdown::Open() {
    m_list->SetActive(true);
    for (int index = 0; index < static_cast<int>(m_options.size()); ++index) {
        const auto item = Instantiate(m_item, m_item->Object().Parent());
        // Named by place, so that a script can choose one.
        item->Object().SetName("Option" + std::to_string(index));
        item->Object().SetActive(true);
        item->GetComponentInChildren<TextGraphic>()->SetText(m_options[index]);
        item->OnClick.Subscribe(this, [this, index] {
            // Closed first, so that whatever SetValue notifies finds the list hidden.
            Close();
            SetValue(index);
        });
        m_items.emplace_back(&item->Object());
    }
}

void Dropdown::Close() {
    // The member is emptied before anything is destroyed, so closing twice is harmless.
    for (const auto& item : std::exchange(m_items, {})) ::Destroy(item);
    m_list->SetActive(false);
}
