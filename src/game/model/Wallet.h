#pragma once

#include <map>

#include "engine/base/Json.h"
#include "game/balancing/CurrencyType.h"

/// The player's balances, as one "wallet" message reported them.
class Wallet {
public:
    explicit Wallet(const Json::Object& wallet);

    /// Whether the currency is one of the four balances.
    static bool Holds(CurrencyType currency);

    /// 0, and logged, for any other currency.
    int Get(CurrencyType currency) const;
    /// Tells the server nothing, so the next message undoes it.
    void SpendLocalCurrency(CurrencyType currency, int amount);

private:
    std::map<CurrencyType, int> m_balances;
};
