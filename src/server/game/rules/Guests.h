#pragma once

#include "server/game/Call.h"

/// The predefined cats who visit for a while, and can be bred with.
namespace Server::Guests {

/// The cat ids of those who are visiting, the special guest left out.
std::vector<int> Visiting(Call& call);
/// The special guest's cat id, when the settings name one: a visitor who stays for good and whom no release sends
/// away.
std::optional<int> SpecialGuest(Call& call);
/// Whether the cat is a visitor of the player's, the special guest included.
bool IsGuest(Call& call, int catId);
/// Refuses a cat that is not visiting.
void Dismiss(Call& call, int catId);

enum class Arrivals { ByChance, FillEveryPlace };

/// Sees off those whose time is up and lets new ones come. Somebody is always visiting afterwards.
void Refresh(Call& call, Arrivals arrivals = Arrivals::ByChance);

}  // namespace Server::Guests
