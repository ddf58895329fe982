#include "lib/backend/services/leaderboards/DeprecatedLeaderboardService.h"

namespace Ombrel::Solvane::Services::Deprecated::V1 {

Task<std::optional<LeaderboardSubmitResult>> LeaderboardService::PostScore(std::int64_t score,
                                                                           std::string leaderboardName,
                                                                           std::string scoreMetaData) {
    if (!IsSignedIn()) co_return std::nullopt;
    Json::Object entry{{"name", leaderboardName}, {"score", score}};
    if (!scoreMetaData.empty()) entry.Set("score_metadata", scoreMetaData);
    co_return LeaderboardSubmitResult(co_await Post("/leaderboards/post", {{"leaderboards", entry}}));
}

LeaderboardService::ReadTask LeaderboardService::RequestLeaderboard(ScoreRequestType type,
                                                                    const std::string& leaderboardName, int maxResults,
                                                                    bool withPublicUserState, bool withScoreMetadata,
                                                                    bool forceRetreiveUserPartition) {
    static constexpr std::array s_scoreRequestMapping = {"all", "user_and_friends", "all_top"};
    return ReadBoard({{"name", leaderboardName},
                      {"type", s_scoreRequestMapping.at(EnumValue(type))},
                      {"max_results", maxResults},
                      {"with_states", withPublicUserState},
                      {"force_get_partition", forceRetreiveUserPartition},
                      {"score_metadata", withScoreMetadata}});
}

LeaderboardService::ReadTask LeaderboardService::RequestLeaderboardRanks(const std::vector<int>& ranksToRequest,
                                                                         const std::string& leaderboardName,
                                                                         bool withPublicUserState,
                                                                         bool withScoreMetaData) {
    return ReadBoard({{"name", leaderboardName},
                      {"type", "ranks"},
                      {"with_states", withPublicUserState},
                      {"score_metadata", withScoreMetaData},
                      {"ranks", ranksToRequest}});
}

LeaderboardService::ReadTask LeaderboardService::ReadBoard(Json::Object query) {
    if (!IsSignedIn()) co_return std::nullopt;
    const Response response = co_await Post("/leaderboards/get", {{"leaderboards", query}});
    if (!response->IsSuccessfulJson()) co_return std::nullopt;
    co_return LeaderboardReadResult(response);
}

}  // namespace Ombrel::Solvane::Services::Deprecated::V1
