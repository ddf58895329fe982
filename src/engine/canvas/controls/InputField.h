#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/scene/Binding.h"

class RectTransform;
class TextGraphic;
struct WindowEvent;

/// One line of text that the player types after tapping it. Editing ends with Return or a tap elsewhere.
class InputField : public Selectable, public IClickHandler {
public:
    static void Describe(Type<InputField>& type);

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// In characters; 0 for none. Longer text is cut.
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }

    bool IsEditing() const { return m_editing; }
    void BeginEditing();
    void EndEditing();

    void OnPointerClick(PointerEvent& event) override;
    void OnSelectionChanged(bool selected) override;

    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Press(const WindowEvent& key);
    void Replace(size_t from, size_t to, std::string_view text);
    void ShowText() const;

    Handle<TextGraphic> m_label;
    Handle<SceneObject> m_placeholder;
    Handle<RectTransform> m_caret;
    Binding m_onValueChanged, m_onEndEdit;
    std::string m_text;
    int m_characterLimit = 0;
    /// In bytes.
    size_t m_caretIndex = 0;
    float m_blinkStart = 0;
    bool m_editing = false;
};
