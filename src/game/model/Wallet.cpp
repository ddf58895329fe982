/*
 * Reads the balances from a message by way of `BalanceKeys`, the table that also decides which
 * currencies the other methods accept.
 */
#include "game/model/Wallet.h"

#include "game/app/LogID.h"
#include "lib/backend/core/Helpers.h"

namespace {

constexpr std::pair<CurrencyType, std::string_view> BalanceKeys[] = {
    {CurrencyType::Soft, "soft_currency"},
    {CurrencyType::Premium, "premium_currency"},
    {CurrencyType::CatXP, "cat_xp_currency"},
    {CurrencyType::BreedingCurrency, "breeding_currency"},
};

}  // namespace

Wallet::Wallet(const Json::Object& wallet) {
    for (const auto& [currency, key] : BalanceKeys) {
        // A missing key is stored as 0, so each currency in the table has an entry and `at` in
        // `Get` finds it.
        m_balances[currency] = Ombrel::Solvane::Helpers::ValueOr(wallet, key, 0);
    }
}

bool Wallet::Holds(CurrencyType currency) {
    return std::ranges::any_of(BalanceKeys, [=](const auto& balance) { return balance.first == currency; });
}

int Wallet::Get(CurrencyType currency) const {
    if (Holds(currency)) return m_balances.at(currency);
    Log::Error(LogID::CORE, "Unsupported currency: {0}", EnumName(currency));
    return 0;
}

void Wallet::SpendLocalCurrency(CurrencyType currency, int amount) {
    // The balance is not checked: spending 80 from 50 leaves -30.
    if (Holds(currency)) m_balances[currency] -= amount;
}
