/*
 * Sells the reveal of a cat's hidden genes: Show stores the cat and decides whether the button
 * appears, UnlockHiddenGenes checks the price against the player's funds, and Reveal sends the
 * request and redraws the cat. A wallet update while the component is enabled writes the price
 * again. UnlockHiddenGenes_Async sends the same request without any of the views, and a separate
 * label prints the price.
 */
#include "game/breeding/HiddenGenes.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/items/Affordability.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(CatRevealHiddenGenesComponent)
VELMORA_TYPE(HiddenGenesCostLabel)

namespace {

// Read from the balancing on each call, so the cost display, the affordability check and the label
// work from one number.
int RevealCost() {
    return BalancingSettings::Current().CostSettings.HiddenGeneUnlockCost;
}

}  // namespace

void CatRevealHiddenGenesComponent::Describe(Type<CatRevealHiddenGenesComponent>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("buttonObject", &CatRevealHiddenGenesComponent::m_buttonObject)
        .Optional("button", &CatRevealHiddenGenesComponent::m_button)
        .Optional("costComposite", &CatRevealHiddenGenesComponent::m_costComposite)
        .Optional("composite", &CatRevealHiddenGenesComponent::m_composite)
        .Optional("hiddenRarityObjects", &CatRevealHiddenGenesComponent::m_hiddenRarityObjects)
        .Method("UnlockHiddenGenes", &CatRevealHiddenGenesComponent::UnlockHiddenGenes);
}

void CatRevealHiddenGenesComponent::OnEnable() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnWalletUpdated.Subscribe(this, &CatRevealHiddenGenesComponent::OnWalletUpdated);
    }
}

void CatRevealHiddenGenesComponent::OnDisable() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) users->OnWalletUpdated.Unsubscribe(this);
}

void CatRevealHiddenGenesComponent::ShowButton(bool shown) {
    // The surrounding object wins when it is bound; the button's own object is switched only in
    // its absence.
    if (m_buttonObject) {
        m_buttonObject->SetActive(shown);
    } else if (m_button) {
        m_button->Object().SetActive(shown);
    }
}

void CatRevealHiddenGenesComponent::Show(const CatPtr& cat) {
    // A null cat, or one that CanShow turns down, leaves the earlier cat and its display in place.
    if (!cat || !CanShow(cat) || !IsEnabled()) return;
    m_cat = cat;
    // All three must hold: a player's own cat that is already unlocked or rehomed gets no button,
    // and its markers are cleared below.
    const bool revealable =
        cat->CatType() == CatData::Type::UserOwned && !cat->Genes().HasUnlockedHiddenGenes && !cat->Rehomed();
    ShowButton(revealable);
    if (revealable) {
        OnWalletUpdated();
        return;
    }
    for (const auto& marker : m_hiddenRarityObjects) {
        if (marker) marker->SetActive(false);
    }
}

void CatRevealHiddenGenesComponent::OnWalletUpdated() {
    if (m_costComposite) m_costComposite->SetCostData(Utils::MakeCostContainer(0, RevealCost(), 0, 0));
}

void CatRevealHiddenGenesComponent::UnlockHiddenGenes() {
    if (!m_cat) return;
    const Utils::CurrencyCosts costs{{CurrencyType::Premium, RevealCost()}};
    // Checked before the request, so a player who is short gets the popup and nothing is sent.
    if (!Utils::CanAffordCosts(costs)) {
        Utils::LaunchNotEnoughResourcesPopup(costs, "", {}, false);
        return;
    }
    StartRoutine(Reveal());
    for (const auto& marker : m_hiddenRarityObjects) {
        if (marker) marker->SetActive(false);
    }
}

Routine CatRevealHiddenGenesComponent::Reveal() {
    // Kept in a local because Show can put another cat in m_cat while the reply is awaited; the
    // rest of the routine must stay with the cat the request was for.
    const CatPtr cat = m_cat;
    if (m_button) m_button->SetInteractable(false);
    {
        // Input is blocked only within this block, so it is free again before the button is turned
        // back on and the cat redrawn.
        const EnableInputScope blockInput(false, "revealing hidden genes", true, 0);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->RevealHiddenGenes(cat->ID());
    }
    if (m_button) m_button->SetInteractable(true);
    // The reply reloads the record in place; a different one would leave the views on a stale copy.
    if (VOSKUser::Current()->GetCat(cat->ID()) != cat)
        Log::Error(LogID::BREEDING, "some how, cats are different objects");
    if (m_composite) m_composite->Show(cat, true);
}

// Checks no price and touches no button: both are left to the caller, who gets the service's
// result as it came.
Task<bool> CatRevealHiddenGenesComponent::UnlockHiddenGenes_Async(int catID) {
    const EnableInputScope blockInput(false, "revealing hidden genes", true, 0);
    co_return co_await VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->RevealHiddenGenes(catID);
}

void HiddenGenesCostLabel::Describe(Type<HiddenGenesCostLabel>& type) {
    type.Optional("smartText", &HiddenGenesCostLabel::m_smartText);
}

void HiddenGenesCostLabel::OnFirstFrame() {
    // Without a bound text, the one on the label's own object is used, if there is one.
    if (!m_smartText) m_smartText = Object().GetComponent<Ombrel::UI::SmartText>();
    if (m_smartText) m_smartText->SetText(fmt::format("<img=PREMIUM_CURRENCY/> {0}", RevealCost()));
}
