/*
 * Keeps the player's balances in a table with one row per currency, where a missing row counts as
 * zero. Add and Spend read the balance and hand Set the new total; Set writes it, and Send then
 * rereads the table to put the balances into the reply. Both tell the missions how much moved once
 * the write is done.
 */
#include "server/game/rules/Wallet.h"
#include "server/game/rules/Missions.h"

#include <map>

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
    // The cap applies on writing: with 1,999,999,990 held, adding 50 stores 2,000,000,000 and the
    // other 40 are lost.
    call.database.Execute("INSERT OR REPLACE INTO balances VALUES (?, ?, ?)",
                          {call.userId, EnumValue(currency), std::min(amount, MaxAmount)});
    Send(call);
}

void Add(Call& call, Currency currency, std::int64_t amount) {
    if (amount <= 0) return;
    Set(call, currency, Balance(call, currency) + amount);
    // Missions count the amount asked for, even where the cap in Set stored less.
    Missions::Progress(call, Missions::Subtype::EarnCurrency,
                       static_cast<int>(std::min<std::int64_t>(amount, MaxAmount)), EnumValue(currency));
}

void Spend(Call& call, Currency currency, std::int64_t amount) {
    if (amount <= 0) return;
    const int balance = Balance(call, currency);
    // Thrown before any write, so a refused payment leaves this balance as it was.
    if (balance < amount) throw Refusal(Shortfall(currency), "Not enough currency").Correcting(Send);
    Set(call, currency, balance - amount);
    // The cast cannot cut the amount, which is at most the balance, an int.
    Missions::Progress(call, Missions::Subtype::SpendCurrency, static_cast<int>(amount), EnumValue(currency));
}

void Send(Call& call) {
    std::map<int, int> balances;
    for (const SqlRow& row :
         call.database.Query("SELECT currency, amount FROM balances WHERE user_id = ?", {call.userId})) {
        balances[row[0].Int()] = row[1].Int();
    }
    const auto balance = [&balances](Currency currency) {
        const auto found = balances.find(EnumValue(currency));
        return found == balances.end() ? 0 : found->second;
    };
    call.reply["wallet"] = Json::Object{{"soft_currency", balance(Currency::Soft)},
                                        {"premium_currency", balance(Currency::Premium)},
                                        {"cat_xp_currency", balance(Currency::CatXP)},
                                        {"breeding_currency", balance(Currency::BreedingCurrency)}};
}

}  // namespace Server::Wallet
