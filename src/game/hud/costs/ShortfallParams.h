#pragma once

#include "engine/base/Json.h"
#include "game/balancing/CurrencyType.h"
#include "lib/ui/flow/ViewEnterParams.h"

/// What the "NotEnoughCurrency" trigger takes: the player is short of premium currency.
struct NotEnoughCurrencyParams : ViewEnterParams {
    int PCAmount = 0;
};

/// What the "PurchaseMissingCurrencyPopup" trigger takes: an offer to cover another currency with premium currency.
struct PurchaseMissingCurrencyParams : ViewEnterParams {
    CurrencyType MissingCurrencyType = CurrencyType::Soft;
    int MissingAmount = 0;
    std::string CostID;
    /// For analytics; it goes with the purchase.
    Json::Object ANXMetaData;
    bool ForceIgnoreWallet = false;
};
