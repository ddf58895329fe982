#pragma once

#include "game/boot/settings/OptionButtons.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The settings' language menu. A tap switches the language at once; the choice is stored when the menu closes.
class LanguagesTab : public Component {
public:
    static constexpr auto HEADER_KEY = "settings.language";

    static void Describe(Type<LanguagesTab>& type);

    void OnDoneClick() { m_parentObject->SetActive(false); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void NewCurrentLanguage(const Handle<LanguageOptionButton>& button);
    Routine SetLanguageOnClickRoutine(std::string language);
    void ShowCurrentLanguage() const;

    Handle<LanguageOptionButton> m_buttonTemplate;
    Handle<Ombrel::UI::LocaliseTextBase> m_header;
    Handle<SceneObject> m_container, m_parentObject;
    std::vector<Handle<LanguageOptionButton>> m_buttons;
};
