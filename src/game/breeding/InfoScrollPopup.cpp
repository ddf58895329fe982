/*
 * Chooses the popup's help text on entry: the help type in the enter parameters is mapped to a
 * localisation key, which the text component then receives.
 */
#include "game/breeding/InfoScrollPopup.h"

#include "engine/assets/Type.h"
#include "lib/text/components/LocaliseSmartText.h"

VELMORA_TYPE(InfoScrollPopup)

void InfoScrollPopup::Describe(Type<InfoScrollPopup>& type) {
    type.Base<VOSKUIPopup>().Required("text", &InfoScrollPopup::m_text);
}

std::string InfoScrollPopup::TextKey(HelpType helpType) {
    switch (helpType) {
        case HelpType::RatingLevel: return "cat.help_rating_level_body";
        case HelpType::VisibleGenes: return "cat.help_visible_genes_body";
        case HelpType::HiddenGenes: return "cat.help_hidden_genes_body";
        case HelpType::Default: break;
    }
    // The default help ends here with an empty key, which OnViewEnter takes as the sign to leave
    // the text alone.
    return {};
}

void InfoScrollPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    if (!params) return;
    if (const std::string key = TextKey(params->HelpType); !key.empty()) m_text->SetKey(key);
}
