/*
 * Prices a shortfall of soft or breeding currency in premium currency and buys it. OnViewEnter
 * keeps a copy of the parameters and the price, and PopulateUI draws from those members.
 * BuyOnClick either sends a player who cannot pay to the store or hands Buy to the
 * CoroutineManager, with its own copy of the parameters and a handle to the popup, because the
 * popup may be gone before the server answers.
 */
#include "game/rewards/PurchaseMissingCurrencyPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "game/app/CoroutineManager.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/StoreViewEnterParams.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/model/VOSKUser.h"
#include "game/rewards/RewardViews.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(PurchaseMissingCurrencyPopup)

void PurchaseMissingCurrencyPopup::Describe(Type<PurchaseMissingCurrencyPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("rewardComposite", &PurchaseMissingCurrencyPopup::m_rewardComposite)
        .Required("costComposite", &PurchaseMissingCurrencyPopup::m_costComposite)
        .Optional("animator", &PurchaseMissingCurrencyPopup::m_animator)
        .Method("BuyOnClick", &PurchaseMissingCurrencyPopup::BuyOnClick);
}

// At an SCPerPC of 100, 250 missing coins give 2.5 and so cost 3, while 200 cost exactly 2. A rate
// below 1 returns -1 ahead of the division, which therefore never divides by zero.
int PurchaseMissingCurrencyPopup::CalculatePCCost(CurrencyType currency, int missingAmount) {
    const auto& costs = BalancingSettings::Current().CostSettings;
    if (currency == CurrencyType::BreedingCurrency) return costs.BreedingCurrencyPrice;
    if (currency != CurrencyType::Soft || costs.SCPerPC < 1) return -1;
    return static_cast<int>(std::ceil(static_cast<float>(missingAmount) / static_cast<float>(costs.SCPerPC)));
}

void PurchaseMissingCurrencyPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    if (const auto params = ParamsAs<PurchaseMissingCurrencyParams>(viewEnterParams)) m_params = *params;
    m_pcCost = CalculatePCCost(m_params.MissingCurrencyType, m_params.MissingAmount);
    PopulateUI();
}

// Draws the same shortfall again; neither the amount nor the price is worked out afresh.
// RewardManager::EndFlow also calls this when the popup is the current view.
void PurchaseMissingCurrencyPopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    PopulateUI();
}

void PurchaseMissingCurrencyPopup::PopulateUI() {
    const bool soft = m_params.MissingCurrencyType == CurrencyType::Soft;
    const bool breeding = m_params.MissingCurrencyType == CurrencyType::BreedingCurrency;
    auto row = std::make_shared<Balancing::RewardData>();
    // Soft currency takes the first place and breeding currency the last; at most one of them is
    // filled.
    row->Init(soft ? m_params.MissingAmount : 0, 0, 0, 0, {}, "", 0, breeding ? m_params.MissingAmount : 0);
    m_rewardComposite->Show(row);
    m_costComposite->SetCostDataExclusive(CurrencyType::Premium, m_pcCost);
}

void PurchaseMissingCurrencyPopup::BuyOnClick() {
    const auto* user = VOSKUser::Current();
    // A price of -1 marks a currency that cannot be bought here. It has to be caught now, as a
    // balance of 0 or more would pass the test below.
    if (!user || m_pcCost < 0) return;
    if (user->Wallet()->Get(CurrencyType::Premium) < m_pcCost) {
        const auto flow = FlowManager::Instance();
        flow->CloseAllPopups();
        flow->Trigger("GoToStore", std::make_shared<StoreViewEnterParams>(StoreTabs::None));
        return;
    }
    // The purchase goes on when the popup closes.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(Buy(this, m_params));
}

Routine PurchaseMissingCurrencyPopup::Buy(Handle<PurchaseMissingCurrencyPopup> popup,
                                          PurchaseMissingCurrencyParams params) {
    auto* service = VOSK::Online::GetService<VOSK::Online::VOSKBuyMissingCostsService>();
    bool bought = false;
    {
        const EnableInputScope blockInput(false, "Buy Missing Costs operation", true, 0);
        if (params.MissingCurrencyType == CurrencyType::BreedingCurrency) {
            bought = co_await service->BuyMissingBreedingTickets(params.MissingAmount, params.ANXMetaData);
        } else {
            // The server tops the wallet up to the amount it is sent.
            const int balance = VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft);
            // With 30 coins held and 250 missing, 280 is sent.
            bought = co_await service->BuyMissingCosts(params.MissingAmount + balance, params.ANXMetaData);
        }
    }
    // The handle tests false once the popup is gone. The purchase stands all the same; only the
    // confirmation is skipped.
    if (!bought || !popup) co_return;
    if (popup->m_animator) popup->m_animator->SetTrigger("Confirm");
    popup->PopulateUI();
    const EnableInputScope settle(false, "Purchase Missing Costs success anim", false, 0.5f);
    // The popup can go away during this wait, so its handle is tested again. It is closed only
    // while it is the current view, or ClosePopup could hit something opened over it.
    co_await WaitSeconds(0.6f);
    // The shortfall is covered, so what asked for it can go on.
    if (popup && FlowManager::Instance()->CurrentView().Get() == popup.Get()) FlowManager::Instance()->ClosePopup();
}
