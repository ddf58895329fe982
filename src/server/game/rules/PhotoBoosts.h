#pragma once

#include <string_view>

#include "server/game/Call.h"

/// A rewarded video before a saga node's photo boosts that photo's likes. The game asks for the boost once the video
/// has been watched; it waits, one for each node, until the next photo handed in to the node takes it.
namespace Server::PhotoBoosts {

void CreateTables(Database& database);

/// Refuses a node that the saga lacks, or that the player cannot play yet. A second boost before the photo is none.
void Grant(Call& call, std::string_view nodeId);
/// Whether a boost waited for the node; it is used up.
bool Take(Call& call, std::string_view nodeId);

}  // namespace Server::PhotoBoosts
