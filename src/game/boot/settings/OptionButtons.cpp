/*
 * Gives the choices in the language and graphics menus their common look and behaviour. A button
 * does not select itself: a click only raises an event carrying the button, and the menu that
 * subscribed calls ToggleState on its buttons in answer.
 */
#include "game/boot/settings/OptionButtons.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "lib/text/localisation/LanguageDetails.h"

VELMORA_TYPE(LanguageOptionButton)
VELMORA_TYPE(GraphicsOptionButton)

void AOptionButton::Describe(Type<AOptionButton>& type) {
    type.Optional("defaultState", &AOptionButton::m_defaultState)
        .Optional("selectedState", &AOptionButton::m_selectedState)
        .Method("OnClick", &AOptionButton::OnClick);
}

void AOptionButton::ToggleState(bool isSelected) {
    if (m_defaultState) m_defaultState->SetActive(!isSelected);
    if (m_selectedState) m_selectedState->SetActive(isSelected);
}

void LanguageOptionButton::ShowLanguageOptionButton(std::string language) {
    m_language = std::move(language);
    // Inactive children are included so that a label under whichever state object is hidden also
    // has the name when it is shown.
    for (const auto& text : GetComponentsInChildren<TextGraphic>(Inactive::Include)) {
        text->SetText(Ombrel::Localisation::GetLanguageDetails(m_language).Title);
    }
}

void GraphicsOptionButton::Describe(Type<GraphicsOptionButton>& type) {
    type.Base<AOptionButton>().Required("recommendedBadge", &GraphicsOptionButton::m_recommendedBadge);
}
