#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/hud/costs/ShortfallParams.h"

class Animator;
class CostContainerComposite;
class RewardComposite;

/// Offers to cover a shortfall of coins or breeding currency with gems. It takes `PurchaseMissingCurrencyParams`; with
/// too few gems, buying opens the store instead.
class PurchaseMissingCurrencyPopup : public VOSKUIPopup {
public:
    static void Describe(Type<PurchaseMissingCurrencyPopup>& type);

    /// Breeding currency has a flat price; coins cost one gem for each "sc_per_pc", rounded up. -1 for anything else.
    static int CalculatePCCost(CurrencyType currency, int missingAmount);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnFocusRegained() override;
    void BuyOnClick();
    int PCCost() const { return m_pcCost; }

private:
    void PopulateUI();
    static Routine Buy(Handle<PurchaseMissingCurrencyPopup> popup, PurchaseMissingCurrencyParams params);

    Handle<RewardComposite> m_rewardComposite;
    Handle<CostContainerComposite> m_costComposite;
    Handle<Animator> m_animator;

    PurchaseMissingCurrencyParams m_params;
    int m_pcCost = -1;
};
