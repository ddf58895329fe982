#pragma once

#include "server/game/Call.h"

/// The predefined cats who visit for a while, and can be bred with.
namespace Server::Guests {

/// The cat ids of those who are visiting.
std::vector<int> Visiting(Call& call);
/// Refuses a cat that is not visiting.
void Dismiss(Call& call, int catId);

enum class Arrivals { ByChance, FillEveryPlace };

/// Sees off those whose time is up and lets new ones come. Somebody is always visiting afterwards.
void Refresh(Call& call, Arrivals arrivals = Arrivals::ByChance);

}  // namespace Server::Guests
