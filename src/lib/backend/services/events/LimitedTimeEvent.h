#pragma once

#include <memory>

#include "engine/base/DateTime.h"
#include "lib/backend/services/events/Reward.h"

namespace Ombrel::Solvane::Services {

/// An event that the back end runs for a while. What it is in the game is in `Data`.
struct LimitedTimeEvent {
    enum class LTEType { Unknown = 0, AllianceEvent = 257, UserEvent = 258 };

    struct LTELeaderboard {
        static std::optional<LTELeaderboard> CreateFromDataTree(const Json& dataTree);
        Json ToDataTree() const;
        std::string ToString() const;

        int ID = 0;
        std::string Name;
    };

    /// Null without an id, a hash, data and a type.
    static std::shared_ptr<LimitedTimeEvent> CreateFromDataTree(const Json& dataTree);
    /// False, with nothing changed, in the same case.
    bool PopulateFromDataTree(const Json& dataTree);
    Json GenerateDataTree() const;
    std::string ToString() const;

    DateTime StartTime() const;
    DateTime EndTime() const;

    int ID = 0;
    LTEType Type = LTEType::Unknown;
    /// Seconds since 1970; 0 when not given.
    std::int64_t StartTimeRaw = 0;
    std::int64_t EndTimeRaw = 0;
    Json::Object Data;
    /// Changes whenever the event's content does.
    std::string Hash;
    std::vector<LTELeaderboard> Leaderboards;
    std::vector<Reward> Rewards;
};

}  // namespace Ombrel::Solvane::Services
