#pragma once

#include "server/game/Call.h"

#include <optional>

/// A leaderboard ranks the players who entered photos while its photo event ran, among rivals that the server makes
/// up. A player's score is the best of their entries' scores.
namespace Server::Leaderboards {

void CreateTables(Database& database);

/// Keeps the better of the player's score and `score`.
void AddScore(Call& call, int leaderboardId, std::int64_t score);

struct Place {
    int userId;
    std::string alias;
    std::int64_t score;
    /// From 1, and never shared: an equal score ranks the lower user id first.
    int rank;
};

/// Everyone on the leaderboard, best first.
std::vector<Place> Ranking(Database& database, int leaderboardId);

/// The ranks that earn one reward.
struct Tier {
    int minRank, maxRank;
    const char* rewardId;
};

/// None beyond the last tier.
std::optional<Tier> TierOf(int rank);

/// The reward tiers, as {"reward": {"lb_min_rank", "lb_max_rank"}, "reward_item": {"data"}}.
Json::Array Tiers();
/// The reward row of a rank; empty beyond the last tier.
std::string RewardFor(int rank);
/// The reward's row named in a text of JSON, as the client reads a tier's reward item.
std::string RewardData(const Tier& tier);

}  // namespace Server::Leaderboards
