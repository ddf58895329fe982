/*
 * Keeps UTF-8 text and a caret that counts bytes but steps by whole characters. While editing,
 * OnUpdate feeds key events to Press, and typed or deleted text goes through Replace, which
 * applies the limit, moves the caret, updates the label and notifies. Return or losing the
 * selection ends editing with a notification; disabling the field ends it without one.
 */
#include "engine/canvas/controls/InputField.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

VELMORA_TYPE(InputField)

namespace {

bool IsContinuation(char byte) {
    // In UTF-8, bytes after the first of a character start with the bits 10: é is C3 A9, and A9
    // masked with C0 gives 80.
    return (byte & 0xC0) == 0x80;
}

// Moves one byte and then past continuation bytes, so in "éa" index 0 leads to 2. At the end it
// stays put.
size_t NextCharacter(std::string_view text, size_t index) {
    if (index < text.size()) ++index;
    while (index < text.size() && IsContinuation(text[index])) ++index;
    return index;
}

size_t PreviousCharacter(std::string_view text, size_t index) {
    if (index > 0) --index;
    while (index > 0 && IsContinuation(text[index])) --index;
    return index;
}

// Cuts between characters, not inside one. A count of zero or less gives an empty view; the result
// points into the given text.
std::string_view FirstCharacters(std::string_view text, ptrdiff_t count) {
    size_t end = 0;
    for (; count > 0 && end < text.size(); --count) end = NextCharacter(text, end);
    return text.substr(0, end);
}

void AskForText(bool wanted) {
    if (Window::Current()) Window::Current()->SetTextInput(wanted);
}

}  // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Base<Selectable>()
        .Required("label", &InputField::m_label)
        .Optional("placeholder", &InputField::m_placeholder)
        .Optional("caret", &InputField::m_caret)
        .Optional("text", &InputField::m_text)
        .Optional("characterLimit", &InputField::m_characterLimit)
        .Optional("onValueChanged", &InputField::m_onValueChanged)
        .Optional("onEndEdit", &InputField::m_onEndEdit)
        .Method("BeginEditing", &InputField::BeginEditing);
}

void InputField::SetText(std::string text) {
    Replace(0, m_text.size(), text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    if (m_characterLimit > 0) text.resize(FirstCharacters(text, m_characterLimit).size());
    // Setting the same text again leaves the caret where the player put it. The comparison has to
    // precede the move below.
    if (text != m_text) m_caretIndex = text.size();
    m_text = std::move(text);
    ShowText();
}

void InputField::Replace(size_t from, size_t to, std::string_view text) {
    // Works on a copy, so that an edit without effect can return before touching the caret, the
    // label or the listeners.
    std::string changed = m_text;
    changed.erase(from, to - from);
    // Counts characters after the erasure, so replaced text frees its room: with a limit of 5 and
    // 4 characters left, one more fits.
    if (m_characterLimit > 0)
        text = FirstCharacters(text, m_characterLimit - std::ranges::count_if(changed, std::not_fn(IsContinuation)));
    changed.insert(from, text);
    if (changed == m_text) return;

    m_text = changed;
    m_caretIndex = from + text.size();
    ShowText();
    // Both notifications get the local copy, so a listener that changes the field does not alter
    // what the next one receives.
    m_onValueChanged.Invoke(changed);
    OnValueChanged.Raise(changed);
}

void InputField::BeginEditing() {
    // A second tap while editing returns here and does not throw the caret to the end.
    if (m_editing || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Selecting this field can make another one end its editing, which turns text input off, so
    // input is requested only after this.
    if (const auto system = EventSystem::Current()) system->SetSelected(&Object());
    m_editing = true;
    m_caretIndex = m_text.size();
    m_blinkStart = Clock::UnscaledTime();
    AskForText(true);
}

void InputField::EndEditing() {
    // Clearing the flag first makes a nested call, such as one from a listener, return at once.
    if (!std::exchange(m_editing, false)) return;
    AskForText(false);
    const std::string text = m_text;
    m_onEndEdit.Invoke(text);
    OnEndEdit.Raise(text);
}

void InputField::OnPointerClick(PointerEvent&) {
    BeginEditing();
}

void InputField::OnSelectionChanged(bool selected) {
    Selectable::OnSelectionChanged(selected);
    if (!selected) EndEditing();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    // The flag is cleared before the base class runs, so a deselection from there would not report
    // an end of editing.
    if (std::exchange(m_editing, false)) AskForText(false);
    Selectable::OnDisable();
}

void InputField::OnUpdate() {
    for (const WindowEvent& key : Input::KeyEvents()) {
        // Checked for each key, because Return may end editing partway through the frame's events.
        if (m_editing) Press(key);
    }
    if (!m_caret) return;
    // Visible for the first 0.6 of each second since the blink was last restarted.
    m_caret->Object().SetActive(m_editing && Maths::Repeat(Clock::UnscaledTime() - m_blinkStart, 1) < 0.6f);
    if (!m_editing) return;
    const Vec3 place = m_label->Object().TransformPoint(
        {m_label->CaretX(m_caretIndex), m_label->GetRectTransform().GetRect().Centre().y, 0});
    m_caret->SetWorldPosition(place);
}

void InputField::Press(const WindowEvent& key) {
    // Restarting the blink keeps the caret visible while keys arrive.
    m_blinkStart = Clock::UnscaledTime();
    // At either end the neighbour equals the caret, so Backspace at the start replaces an empty
    // range and Replace returns without notifying.
    const size_t previous = PreviousCharacter(m_text, m_caretIndex), next = NextCharacter(m_text, m_caretIndex);
    if (key.kind == WindowEvent::Kind::Text) return Replace(m_caretIndex, m_caretIndex, key.text);
    if (key.text == "Backspace") return Replace(previous, m_caretIndex, "");
    if (key.text == "Delete") return Replace(m_caretIndex, next, "");
    if (key.text == "Return" || key.text == "Keypad Enter") return EndEditing();
    if (key.text == "Left") m_caretIndex = previous;
    if (key.text == "Right") m_caretIndex = next;
    if (key.text == "Home") m_caretIndex = 0;
    if (key.text == "End") m_caretIndex = m_text.size();
}

void InputField::ShowText() const {
    m_label->SetText(m_text);
    if (m_placeholder) m_placeholder->SetActive(m_text.empty());
}
