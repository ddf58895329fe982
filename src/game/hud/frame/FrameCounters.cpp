/*
 * Fills the HUD's counters, either at once from the player's data or by counting up from what is
 * on display. RefreshCurrencies and its neighbours write the true values, subject to their pause
 * flags. LerpCurrencies instead starts from DisplayedAmount, because the wallet may already hold a
 * payout that the counter does not show yet, and draws each step through ShowAmount. Photo energy
 * has a display of its own and takes a separate branch throughout.
 */
#include "engine/animation/Animator.h"
#include "engine/async/Tween.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/TutorialGate.h"
#include "game/balancing/content/SagaTables.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/costs/CostDisplays.h"
#include "game/hud/energy/EnergyTimerUI.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/frame/IPlayerLevelView.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/INextMapNode.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserComposite.h"
#include "lib/backend/core/identity/User.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

constexpr int EventTicketID = static_cast<int>(ItemCurrency::EventEnergy);

/// The animator's flag for each counter that can pulse.
constexpr std::pair<CurrencyType, const char*> ReceivingFlags[] = {
    {CurrencyType::Soft, "Coins"},
    {CurrencyType::Premium, "PC"},
    {CurrencyType::UserExperience, "Followers"},
    {CurrencyType::PhotoEnergy, "PhotoEnergy"},
    {CurrencyType::CatXP, "Treats"},
};

bool IsCountedUp(CurrencyType currency) {
    // With the refill popup in front, the energy counter does not run up; it changes when the
    // flight ends with a forced refresh.
    if (currency == CurrencyType::PhotoEnergy) return FlowManager::Instance()->CurrentViewName() != "RefillEnergyPopup";
    // Experience is not counted here, as LerpCurrencies refreshes its component instead.
    return currency != CurrencyType::UserExperience;
}

/// Energy may be on its counter before its icons land, as it is when the refill popup is closed during their flight.
int CountUpTarget(CurrencyType currency, int start, int offset) {
    const VOSKUser* user = VOSKUser::Current();
    const auto energy = user ? user->Energy().GetEnergyState(EnergyType::Photo) : nullptr;
    if (currency != CurrencyType::PhotoEnergy || !energy) return start + offset;
    // From 2 with 3 bought and 5 owned, the target is 5. If the counter already shows 5, it is
    // min(8, 5), so it stays at 5 and does not overshoot. The inner max keeps the target from
    // falling below the start.
    return std::min(start + offset, std::max(start, energy->Amount));
}

}  // namespace

void FrameScreen::RefreshCurrencies() {
    const VOSKUser* user = VOSKUser::Current();
    // A refresh refused here is not remembered, so whoever lifts the pause has to call again, as
    // RefillEnergyPopup does on exit.
    if (m_pauseCurrencyRefresh || !TutorialGate::AllowFrameUpdates() || !user || !user->Wallet()) return;

    const Wallet& wallet = *user->Wallet();
    // Event tickets are an inventory item and not a wallet currency, so they go in as a nested
    // cost.
    const int tickets = InventoryManager::Current().GetItemQuantity(EventTicketID);
    m_costComposite->SetCostData(Utils::MakeCostContainer(
        wallet.Get(CurrencyType::Soft), wallet.Get(CurrencyType::Premium), wallet.Get(CurrencyType::CatXP),
        wallet.Get(CurrencyType::BreedingCurrency), Utils::MakeCostContainer(EventTicketID, tickets)));
}

void FrameScreen::RefreshXPUI() {
    if (!m_pauseXPRefresh) m_userXpComponent->OnUserXPUpdated();
}

void FrameScreen::RefreshCatPopulationUI() {
    if (m_updateCatSpacesUI) RefreshInventoryUI();
}

void FrameScreen::RefreshInventoryUI() {
    if (const VOSKUser* user = VOSKUser::Current()) m_userComposite->Show(*user);
}

void FrameScreen::RefreshTaskButton() {
    const auto node = AsInterface<INextMapNode>(GameContext::Instance()->SagaMapManager)->HighestPlayableNode();
    if (m_tasksButtonLocalise && node) m_tasksButtonLocalise->UpdateParameters(node->ArcID, node->ArcNodeID);
}

void FrameScreen::RefreshSolvaneID() {
    const auto& account = GameContext::Instance()->OnlineServicesManager->SolvaneUser();
    if (m_solvaneIDText && account) m_solvaneIDText->SetText(std::to_string(account->SolvaneID));
}

int FrameScreen::DisplayedAmount(CurrencyType currency) const {
    if (currency == CurrencyType::PhotoEnergy) return m_photoEnergyDisplay->DisplayAmount();
    // A negative quantity on the display counts as 0, so a count-up never starts below zero. A
    // currency without a display makes at() throw.
    return std::max(m_currencyDisplays.at(currency)->DisplayedQuantity(), 0);
}

void FrameScreen::ShowAmount(CurrencyType currency, int amount) {
    if (currency == CurrencyType::PhotoEnergy) {
        // On this counter Items stands for event tickets alone, and energy bypasses the cost
        // composite.
        m_photoEnergyDisplay->SetEnergyData(amount);
    } else if (currency == CurrencyType::Items) {
        m_costComposite->SetItemCostData(EventTicketID, amount);
    } else {
        m_costComposite->SetCostData(currency, amount);
    }
}

void FrameScreen::LerpCurrencies(std::function<void()> callback, const std::map<CurrencyType, int>& offsets) {
    // The callback hangs on the whole sequence and so comes once, after the last counter.
    // CurrencyFlyUpComponent waits for it even when no currency is counted up.
    const Tween counting = Tween::Sequence(this).OnComplete(std::move(callback));
    for (const auto& [currency, offset] : offsets) {
        if (currency == CurrencyType::UserExperience && offset != 0) {
            // The flag is cleared first because RefreshXPUI does nothing while it is set. A loss
            // of experience lifts the pause too, as only an offset of 0 is passed over.
            m_pauseXPRefresh = false;
            RefreshXPUI();
        }
        if (offset <= 0 || !IsCountedUp(currency)) continue;

        const int start = DisplayedAmount(currency);
        const int target = CountUpTarget(currency, start, offset);
        const auto show = [this, currency](int amount) { ShowAmount(currency, amount); };
        // All counters start together and take the same time, so 250 to 350 runs as long as 0 to
        // 5.
        counting.Insert(0, Tween::Value(this, start, target, m_currencyLerpAnimationTime, show));
    }
}

void FrameScreen::SetCurrencyAnimationState(CurrencyType currency, bool state) {
    // A currency without an entry in the table, such as BreedingCurrency, changes no flag.
    for (const auto& [type, flag] : ReceivingFlags) {
        if (type == currency) m_animator->SetBool(flag, state);
    }
}
