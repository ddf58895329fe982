#pragma once

#include "server/game/Call.h"

/// The player's club: its profile, limits, statistics and level.
namespace Server::Player {

/// False until the first login.
bool Exists(Call& call);
void Create(Call& call);

int PopulationLimit(Call& call);

/// Counters that the client reads too, such as "total_breeds".
int Statistic(Call& call, std::string_view name);
/// Holds the id of the new player's starting kitten, once chosen.
inline constexpr std::string_view StartingCatStatistic = "nuf_starting_cat";
void Count(Call& call, std::string_view name);
void SetStatistic(Call& call, std::string_view name, std::int64_t value);

int Level(Call& call);
/// The row of the player's level, which holds the caps on cat and furniture levels.
const Json& LevelRow(Call& call);
/// Pays the reward of each level that is reached.
void AddXP(Call& call, int xp);
/// Levels that are skipped this way are never rewarded.
void SetLevel(Call& call, int level, int xp);

void SendUser(Call& call);
void SendXP(Call& call);

}  // namespace Server::Player
