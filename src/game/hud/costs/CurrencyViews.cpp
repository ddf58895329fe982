/*
 * Fills a currency tooltip by looking the currency up in a fixed table of text keys. Show switches
 * the object on, finds the row and hands its two keys to the title and body labels, which Describe
 * binds as required fields.
 */
#include "game/hud/costs/CurrencyViews.h"

#include "engine/assets/Type.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(CurrencyComposite)
VELMORA_TYPE(CurrencyTooltipComponent)

namespace {

struct TooltipKeys {
    CurrencyType currency;
    const char* title;
    const char* body;
};

// One row for each currency: the search takes the first match, so a second row for the same
// currency would have no effect.
constexpr TooltipKeys Tooltips[] = {
    {CurrencyType::Soft, "core.sc_name", "core.sc_desc"},
    {CurrencyType::Premium, "core.pc_name", "core.pc_desc"},
    {CurrencyType::UserExperience, "rewards.tooltip_xp_title", "core.xp_desc"},
    {CurrencyType::CatSpaces, "", ""},
    {CurrencyType::PhotoEnergy, "rewards.tooltip_photo_energy_title", "rewards.tooltip_photo_energy_body"},
    {CurrencyType::CatXP, "rewards.tooltip_catxp_title", "rewards.tooltip_catxp_body"},
    {CurrencyType::BreedingCurrency, "rewards.tooltip_breeding_currency_title",
     "rewards.tooltip_breeding_currency_body"},
};

}  // namespace

void CurrencyTooltipComponent::Describe(Type<CurrencyTooltipComponent>& type) {
    type.Required("title", &CurrencyTooltipComponent::m_title).Required("body", &CurrencyTooltipComponent::m_body);
}

void CurrencyTooltipComponent::Show(const CurrencyType& value) {
    Object().SetActive(true);
    const auto keys = std::ranges::find(Tooltips, value, &TooltipKeys::currency);
    // A currency without a row leaves both labels' keys as they were.
    if (keys == std::end(Tooltips)) return;
    m_title->SetKey(keys->title);
    m_body->SetKey(keys->body);
}
