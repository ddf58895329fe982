#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace Ombrel::Solvane::Services {

/// Items that the back end holds for a player, or promises to a range of leaderboard ranks.
struct Reward {
    struct Item {
        static std::optional<Item> CreateFromDataTree(const Json& dataTree);
        Json ToDataTree() const;

        /// The game decides what the kinds and their data mean.
        std::int64_t Type = 0;
        std::int64_t Quantity = 0;
        std::optional<std::string> Data;
    };

    /// None for anything but an object; every key is optional.
    static std::optional<Reward> CreateFromDataTree(const Json& dataTree);
    /// Leaves the GUID out.
    Json ToDataTree() const;

    std::vector<Item> Items;
    std::optional<int> MinRank;
    std::optional<int> MaxRank;
    std::optional<int> Partition;
    /// What to claim it by.
    std::optional<std::string> GUID;
};

}  // namespace Ombrel::Solvane::Services
