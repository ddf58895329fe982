#include "game/boot/settings/LanguagesTab.h"

#include "engine/assets/Type.h"
#include "game/app/input/EnableInputScope.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(LanguagesTab)

void LanguagesTab::Describe(Type<LanguagesTab>& type) {
    type.Required("buttonTemplate", &LanguagesTab::m_buttonTemplate)
        .Required("header", &LanguagesTab::m_header)
        .Required("container", &LanguagesTab::m_container)
        .Required("parentObject", &LanguagesTab::m_parentObject)
        .Method("OnDoneClick", &LanguagesTab::OnDoneClick);
}

void LanguagesTab::OnCreate() {
    for (const std::string& language : LocalisationManager::Instance()->SupportedLanguages()) {
        const auto button = m_buttons.emplace_back(Instantiate(m_buttonTemplate, m_container));
        button->Object().SetName(language);
        button->ShowLanguageOptionButton(language);
        button->Object().SetActive(true);
        button->OnLanguageSelected.Subscribe(this, &LanguagesTab::NewCurrentLanguage);
    }
    ShowCurrentLanguage();
}

void LanguagesTab::OnDisable() {
    // Here rather than under the done button, because the back key closes the menu too.
    if (LocalisationManager::Exists()) LocalisationManager::Instance()->SaveLanguageSetting();
}

void LanguagesTab::NewCurrentLanguage(const Handle<LanguageOptionButton>& button) {
    for (const auto& other : m_buttons) other->ToggleState(other == button);
    StartRoutine(SetLanguageOnClickRoutine(button->Language()));
}

void LanguagesTab::OnEnable() {
    // In case a switch was cut short while the header was hidden.
    m_header->Object().SetActive(true);
}

Routine LanguagesTab::SetLanguageOnClickRoutine(std::string language) {
    // The header names the language, which is neither the old nor yet the new one while it loads.
    m_header->Object().SetActive(false);
    {
        const EnableInputScope block(false, "ChangeLanguage SetLanguageOnClickRoutine", true);
        co_await LocalisationManager::Instance()->ChangeLanguage(language);
    }
    // That may still be the old one, if the new one did not load.
    ShowCurrentLanguage();
    m_header->Object().SetActive(true);
}

void LanguagesTab::ShowCurrentLanguage() const {
    const auto localisation = LocalisationManager::Instance();
    for (const auto& button : m_buttons) button->ToggleState(button->Language() == localisation->CurrentLanguage());
    m_header->SetText(HEADER_KEY, localisation->CurrentLanguageDetails().Title);
}
