#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/scene/Binding.h"

class Button;
class TextGraphic;

/// Chooses one of several texts. A tap shows `list`, in which the inactive button `item` is cloned for each option;
/// choosing, or a tap elsewhere, hides it again.
class Dropdown : public Selectable, public IClickHandler {
public:
    static void Describe(Type<Dropdown>& type);

    const std::vector<std::string>& Options() const { return m_options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return m_value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    void OnPointerClick(PointerEvent& event) override;

    Event<int> OnValueChanged;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Open();
    void Close();

    Handle<TextGraphic> m_caption;
    Handle<SceneObject> m_list;
    Handle<Button> m_item;
    std::vector<std::string> m_options;
    int m_value = 0;
    Binding m_onValueChanged;
    std::vector<Handle<SceneObject>> m_items;
};
