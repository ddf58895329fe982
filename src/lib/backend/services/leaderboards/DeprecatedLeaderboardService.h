#pragma once

#include "lib/backend/services/leaderboards/LeaderboardResults.h"
#include "lib/backend/services/leaderboards/LeaderboardService.h"

namespace Ombrel::Solvane::Services::Deprecated {

namespace V1_1 {

/// Leaderboards, version 1.1: as 2.0 on the older paths, and without the player's neighbours as a second slice.
class LeaderboardService : public Leaderboard::ALeaderboardService {
public:
    std::string_view ServiceVersionString() const override { return "v1"; }

private:
    bool HasAroundMeScores() const override { return false; }
};

}  // namespace V1_1

namespace V1 {

/// Leaderboards, version 1.0. Without a signed-in user every call gives none, silently.
class LeaderboardService : public OnlineService {
public:
    enum class ScoreRequestType { All, UserAndFriends, TopScores };
    using ReadTask = Task<std::optional<LeaderboardReadResult>>;

    Task<std::optional<LeaderboardSubmitResult>> PostScore(std::int64_t score, std::string leaderboardName,
                                                           std::string scoreMetaData = {});
    ReadTask RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName, int maxResults,
                                bool withPublicUserState, bool withScoreMetadata, bool forceRetreiveUserPartition);
    ReadTask RequestLeaderboardRanks(const std::vector<int>& ranksToRequest, const std::string& leaderboardName,
                                     bool withPublicUserState, bool withScoreMetaData);

private:
    ReadTask ReadBoard(Json::Object query);
};

}  // namespace V1

}  // namespace Ombrel::Solvane::Services::Deprecated
