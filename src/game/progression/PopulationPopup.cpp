/*
 * Shows the next step of the population limit and buys it. RefreshUI looks the step up from the
 * user's current limit and keeps the row in m_nextUpgradeCostData, which the click and the
 * purchase then read. UpgradeOnClick checks the price and starts Upgrade, which waits for the user
 * manager's answer, announces a success and refreshes the popup for the step after it.
 */
#include "game/progression/PopulationPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/loading/LoadingSpinnerPopup.h"
#include "game/app/params/PopulationPopupParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserComposite.h"
#include "game/model/VOSKUserManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(PopulationPopup)

namespace {

Resettable<Event<std::string, std::optional<int>>> s_onPopulationUpgraded;

}  // namespace

void PopulationPopup::Describe(Type<PopulationPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("animator", &PopulationPopup::m_animator)
        .Required("button", &PopulationPopup::m_button)
        .Required("buttonText", &PopulationPopup::m_buttonText)
        .Required("costContainerComposite", &PopulationPopup::m_costContainerComposite)
        .Required("voskUserComposite", &PopulationPopup::m_voskUserComposite)
        .Required("upgradeLockedByFollowerContainer", &PopulationPopup::m_upgradeLockedByFollowerContainer)
        .Required("upgradeLockedFollowerCount", &PopulationPopup::m_upgradeLockedFollowerCount)
        .Optional("onViewEnterSFX", &PopulationPopup::m_onViewEnterSFX)
        .Optional("onIncreaseSuccessSFX", &PopulationPopup::m_onIncreaseSuccessSFX)
        .Method("UpgradeOnClick", &PopulationPopup::UpgradeOnClick);
}

Event<std::string, std::optional<int>>& PopulationPopup::OnPopulationUpgraded() {
    return *s_onPopulationUpgraded;
}

void PopulationPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<PopulationPopupParams>(viewEnterParams);
    m_launchContext = params ? params->LaunchContext : "";
    m_launchContextData = params ? params->LaunchContextData : std::nullopt;
    RefreshUI();
    if (!m_onViewEnterSFX.empty()) AudioManager::Instance()->PlayOneShot(m_onViewEnterSFX);
}

void PopulationPopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    RefreshUI();
}

void PopulationPopup::RefreshUI() {
    const VOSKUser* user = VOSKUser::Current();
    // Without a user the popup keeps what it showed before, the kept step included.
    if (!user) return;
    m_voskUserComposite->Show(*user);

    // Looked up anew on each refresh, since the limit moves on with every upgrade. Null means that
    // there is no further step.
    m_nextUpgradeCostData =
        BalancingManager::Get<PopulationUpgradeCostsBalancingData>().GetNextUpgradeCostData(user->PopulationLimit());
    const bool hasNext = m_nextUpgradeCostData != nullptr;
    m_button->SetInteractable(hasNext);
    m_costContainerComposite->Object().SetActive(hasNext);
    m_buttonText->SetKey("population.increase");
    if (!hasNext) {
        m_upgradeLockedByFollowerContainer->SetActive(false);
        m_buttonText->SetKey("population.max");
        // Leaves before the step is dereferenced below, as there is none at the maximum.
        return;
    }

    const auto& step = *m_nextUpgradeCostData;
    // Negative prices count as 0 here, and again in UpgradeOnClick, so the price shown and the
    // price checked agree.
    m_costContainerComposite->Show(Utils::MakeCostContainer(std::max(step.CostSC, 0), std::max(step.CostPC, 0), 0, 0));
    // The required level itself is enough: with MinUserLevel 5, level 4 is locked and level 5 is
    // not.
    const bool locked = user->UserLevel() < step.MinUserLevel;
    m_button->SetInteractable(!locked);
    m_upgradeLockedByFollowerContainer->SetActive(locked);
    if (locked) {
        const int followers =
            BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(step.MinUserLevel);
        Utils::ShowFollowers(*m_upgradeLockedFollowerCount, followers);
    }
}

void PopulationPopup::UpgradeOnClick() {
    // Null before the first refresh that found a user, and at the maximum.
    if (!m_nextUpgradeCostData) return;
    const Json::Object analytics{
        {"exchangedFor", Format("upgrade_cat_space_to_{0}", m_nextUpgradeCostData->TotalPopulation)}};
    // A true result means that a popup about the missing currency has taken over, so no purchase
    // is started.
    if (Utils::LaunchPopupIfCantAffordCosts(analytics, std::max(m_nextUpgradeCostData->CostSC, 0),
                                            std::max(m_nextUpgradeCostData->CostPC, 0))) {
        return;
    }
    CoroutineManager::Instance()->StartRoutine(Upgrade());
}

Routine PopulationPopup::Upgrade() {
    // Lives in the routine's frame, so input comes back when the routine ends: at once after a
    // refusal, after the closing wait otherwise.
    const EnableInputScope block(false, "Population Popup, upgrade clicked", true);
    // Read before the wait, because a refresh replaces the step: afterwards it may already be the
    // next one, or null at the maximum.
    const int totalPopulation = m_nextUpgradeCostData ? m_nextUpgradeCostData->TotalPopulation : 0;
    const bool upgraded = co_await GameContext::Instance()->VOSKUserManager->UpgradePopulationLimit();
    // A refused upgrade changes nothing here: no animation, no event, and the same step stays on
    // offer.
    if (!upgraded) co_return;
    if (m_animator) m_animator->SetTrigger("Increase");
    if (!m_onIncreaseSuccessSFX.empty()) AudioManager::Instance()->PlayOneShot(m_onIncreaseSuccessSFX);
    OnPopulationUpgraded().Raise(m_launchContext, m_launchContextData);
    // The limit being bought decides the event: a step to 10 still counts as "buy_cat_space", one
    // to 11 as "buy_premium_cat_space".
    ANXTracking::SendAttributionEvent(totalPopulation > 10 ? "buy_premium_cat_space" : "buy_cat_space");
    // The input stays blocked while the limit grows, but the spinner is done: the answer has come.
    if (const auto spinner = LoadingSpinnerPopup::Instance()) spinner->Enable(false, 0);
    // The next step, with its own price and lock, at once: a second press buys that one, not this one again.
    RefreshUI();
    co_await WaitSeconds(2.5f);
}
