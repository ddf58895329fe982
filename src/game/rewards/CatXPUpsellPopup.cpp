/*
 * Sells a set amount of cat experience for premium currency. Opening the view reads the reward and
 * cost rows and keeps both amounts in members; a tap checks that the player can pay, then a
 * routine asks the server for the purchase, raises the static event with those amounts and waits
 * for the reward flow before closing. The claiming flag stays set from the tap until a refusal or
 * the next opening, so one visit cannot buy twice.
 */
#include "game/rewards/CatXPUpsellPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/StoreServices.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/RewardViews.h"
#include "lib/text/components/LocaliseTextBase.h"

namespace {

constexpr std::string_view RewardID = "breed_upsell", CostID = "cat_xp_upsell";
Resettable<Event<int, int>> s_onUpsellBought;

}  // namespace

VELMORA_TYPE(CatXPUpsellPopup)

Event<int, int>& CatXPUpsellPopup::OnUpsellBought() {
    return *s_onUpsellBought;
}

void CatXPUpsellPopup::Describe(Type<CatXPUpsellPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("rewardComposite", &CatXPUpsellPopup::m_rewardComposite)
        .Required("infoText", &CatXPUpsellPopup::m_infoText)
        .Required("costText", &CatXPUpsellPopup::m_costText)
        .Method("BuyOnClick", &CatXPUpsellPopup::BuyOnClick);
}

void CatXPUpsellPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // Clears what a successful purchase left set, since Claim resets the flag itself only when the
    // buy is refused.
    m_claiming = false;
    if (const auto reward = BalancingManager::Get<RewardsBalancingData>().GetRewardData(RewardID)) {
        m_catXP = reward->RewardCatXPCurrency;
        m_rewardComposite->Show(reward);
    }
    const auto* user = VOSKUser::Current();
    const bool hasCats = user && !user->OwnedCats().empty();
    // Names the last cat in the owned list, or passes an empty string when there is no user or no
    // cat; back() on an empty list would be undefined.
    m_infoText->UpdateParameters(hasCats ? user->OwnedCats().back()->Name() : std::string());
    const auto cost = BalancingManager::Get<CostsBalancingData>().GetCostData(CostID);
    m_pcCost = cost ? cost->CostPC : 0;
    m_costText->SetNumbers("<img=PREMIUM_CURRENCY/>{0:N0}", {m_pcCost});
}

void CatXPUpsellPopup::BuyOnClick() {
    if (m_claiming) return;
    const auto cost = BalancingManager::Get<CostsBalancingData>().GetCostData(CostID);
    if (!cost || Utils::LaunchPopupIfCantAffordCosts(*cost, {{"exchangedFor", "breed_treat_popup"}})) return;
    m_claiming = true;
    StartRoutine(Claim());
}

Routine CatXPUpsellPopup::Claim() {
    bool bought = false;
    {
        // The braces end this hold on input with the server call, before the reward flow below
        // opens popups that need taps.
        const EnableInputScope blockInput(false, "Buy User XP Upsell", true, 0.5f);
        bought = co_await VOSK::Online::GetService<VOSK::Online::VOSKUpsellService>()->BuyCatXPUpsell();
    }
    if (!bought) {
        m_claiming = false;
        co_return;
    }
    // Raised ahead of the reward flow, so listeners need not wait for the player to dismiss its
    // popups.
    OnUpsellBought().Raise(m_pcCost, m_catXP);
    if (const auto reward = BalancingManager::Get<RewardsBalancingData>().GetRewardData(RewardID)) {
        co_await RewardManager::WaitForRewardFlow(*reward, 0);
    }
    // This offer, though a level-up may have opened over it.
    ClosePopup();
}
