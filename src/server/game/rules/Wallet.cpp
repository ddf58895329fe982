#include "server/game/rules/Wallet.h"

namespace Server::Wallet {

namespace {

GameError Shortfall(Currency currency) {
    switch (currency) {
        case Currency::Soft: return GameError::NotEnoughSoftCurrency;
        case Currency::Premium: return GameError::NotEnoughPremiumCurrency;
        case Currency::CatXP: return GameError::NotEnoughCatXPCurrency;
        case Currency::BreedingCurrency: return GameError::NotEnoughBreedingCurrency;
    }
    return GameError::InternalError;
}

}  // namespace

int Balance(Call& call, Currency currency) {
    const auto row = call.database.QueryOne("SELECT amount FROM balances WHERE user_id = ? AND currency = ?",
                                            {call.userId, EnumValue(currency)});
    return row ? row->front().Int() : 0;
}

void Set(Call& call, Currency currency, std::int64_t amount) {
    call.database.Execute("INSERT OR REPLACE INTO balances VALUES (?, ?, ?)",
                          {call.userId, EnumValue(currency), std::min(amount, MaxAmount)});
    Send(call);
}

void Add(Call& call, Currency currency, std::int64_t amount) {
    if (amount > 0) Set(call, currency, Balance(call, currency) + amount);
}

void Spend(Call& call, Currency currency, std::int64_t amount) {
    if (amount <= 0) return;
    const int balance = Balance(call, currency);
    if (balance < amount) throw Refusal(Shortfall(currency), "Not enough currency").Correcting(Send);
    Set(call, currency, balance - amount);
}

void Send(Call& call) {
    call.reply["wallet"] = Json::Object{{"soft_currency", Balance(call, Currency::Soft)},
                                        {"premium_currency", Balance(call, Currency::Premium)},
                                        {"cat_xp_currency", Balance(call, Currency::CatXP)},
                                        {"breeding_currency", Balance(call, Currency::BreedingCurrency)}};
}

}  // namespace Server::Wallet
