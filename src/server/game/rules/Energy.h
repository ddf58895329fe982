#pragma once

#include "server/game/Call.h"

/// The player's energies, by their names in the energy table. Each recharges by whole periods up to its capacity, which
/// only rewards can exceed.
namespace Server::Energy {

inline constexpr std::string_view Photo = "Photo";
inline constexpr std::string_view Breeding = "Breeding";

/// Refuses a name that the table lacks.
const Json& Definition(Call& call, std::string_view type);

int Amount(Call& call, std::string_view type);
void Set(Call& call, std::string_view type, std::int64_t amount);
/// Refuses the request when the player has too little.
void Spend(Call& call, std::string_view type, int amount);
void SetSecondsToNextCharge(Call& call, std::string_view type, int seconds);

void Send(Call& call);

}  // namespace Server::Energy
