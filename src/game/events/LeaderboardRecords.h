#pragma once

#include <memory>
#include <string>

#include "engine/base/Json.h"

namespace Balancing {
struct RewardData;
}

/// One player's place on a leaderboard, as the game server ranks it.
struct LeaderboardEntry {
    LeaderboardEntry() = default;
    /// Anything but an object gives an entry of defaults.
    explicit LeaderboardEntry(const Json& element);

    /// The back end's id of the player.
    int SolvaneID = 0;
    std::string Name;
    float Score = -1;
    /// From 1.
    int Rank = -1;
};

/// The reward of the ranks from `MinUserRank` to `MaxUserRank`, both included.
struct LeaderboardRewardTier {
    LeaderboardRewardTier() = default;
    explicit LeaderboardRewardTier(const Json& element) { LoadFromData(element); }

    void LoadFromData(const Json& element);

    int MinUserRank = 0;
    int MaxUserRank = 999;
    std::string RewardID;
    /// Null when the rewards table has no such row.
    std::shared_ptr<const Balancing::RewardData> RewardData;
};
