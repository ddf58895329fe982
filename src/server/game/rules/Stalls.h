#pragma once

#include "server/game/Call.h"

/// The player's breeding stalls. A stall holds a breed from its start until a kitten of its litter is collected.
namespace Server::Stalls {

/// What a breed costs, unless it is paid with breeding energy: the only price in breeding currency.
constexpr int TicketsPerBreed = 1;

struct Stall {
    int id = 0;
    /// -1 while the stall is empty.
    int motherId = -1;
    int fatherId = -1;
    std::int64_t finishTime = 0;
    std::vector<int> modifierIds;
    /// The litter cats' ids; the client collects the first.
    std::vector<int> litter;
    /// The last collection, so that a repeated one does nothing twice.
    int collectedLitterId = -1;
    int collectedCatId = -1;

    bool Breeding() const { return motherId != -1; }
};

/// The player's stalls, in the order they were built. A player always has at least one.
std::vector<Stall> All(Call& call);
/// Refuses an id that is not one of the player's stalls.
Stall Get(Call& call, int stallId);
/// Stores the stall, and puts it into the reply as "breeding_stall".
void Save(Call& call, const Stall& stall);
/// Whether the cat is a parent in one of the player's stalls.
bool IsBreeding(Call& call, int catId);
/// Every stall, as "breeding_stall_list".
void SendAll(Call& call);

}  // namespace Server::Stalls
