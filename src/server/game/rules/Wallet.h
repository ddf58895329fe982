#pragma once

#include "engine/base/Enum.h"
#include "server/game/Call.h"

namespace Server {

enum class Currency { Soft = 1, Premium = 2, CatXP = 8, BreedingCurrency = 9 };
VELMORA_ENUM(Currency, Soft, Premium, CatXP, BreedingCurrency)

/// The client counts in 32 bits, so no balance or quantity grows beyond this.
constexpr std::int64_t MaxAmount = 2'000'000'000;

/// The player's currencies. Like all the rules, whatever changes something also puts its new state into the reply.
namespace Wallet {

int Balance(Call& call, Currency currency);
void Set(Call& call, Currency currency, std::int64_t amount);
/// For these two, an amount below 1 is nothing: the tables write -1 for "none".
void Add(Call& call, Currency currency, std::int64_t amount);
/// Refuses the request, with the true balances, when the player has too little.
void Spend(Call& call, Currency currency, std::int64_t amount);

void Send(Call& call);

}  // namespace Wallet

}  // namespace Server
