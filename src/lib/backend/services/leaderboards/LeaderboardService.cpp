#include "lib/backend/services/leaderboards/LeaderboardService.h"

#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/LogID.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/backend/core/requests/ARequestManager.h"

namespace Ombrel::Solvane::Services::Leaderboard {

namespace {

// By ScoreRequestType.
constexpr std::array WireNames = {
    "all", "all_top", "ranks", "user", "user_and_friends", "all_top_with_user", "ranks_with_user"};

Json::Object ToArguments(const ScoreQuery& query) {
    Json::Object arguments{{"lb_type", WireNames.at(EnumValue(query.requestType))}};
    if (!query.leaderboardName.empty()) arguments.Set("lb_name", query.leaderboardName);
    if (query.leaderboardSizeType != LeaderboardSizeType::None) {
        arguments.Set("leaderboard_size", query.leaderboardSizeType == LeaderboardSizeType::Full ? "full" : "");
    }
    if (query.eventId) arguments.Set("event_id", *query.eventId);
    if (query.rankPartition) arguments.Set("ranks_partition", *query.rankPartition);
    arguments.Set("with_public_user_state", query.withPublicState);
    arguments.Set("score_metadata", query.withScoreMeta);
    arguments.Set("force_get_partition_data", query.withUserPartition);
    arguments.Set("limit_results", query.numResults);
    return arguments;
}

std::vector<UserScore> ReadScoreList(const Json& rows) {
    if (!rows.IsArray()) throw JsonTypeError("A leaderboard's scores are not a list");
    return ReadEach(rows, UserScore::Create);
}

}  // namespace

ALeaderboardService::SubmitTask ALeaderboardService::Submit(std::int64_t score, std::string leaderboardName,
                                                            std::optional<int> eventId, std::string scoreMeta) {
    return SubmitInternal("score/submit", score, std::move(leaderboardName), eventId, {}, std::move(scoreMeta));
}

ALeaderboardService::SubmitTask ALeaderboardService::SubmitStatic(std::int64_t score, std::string leaderboardName,
                                                                  std::optional<int> partition, std::string scoreMeta) {
    return SubmitInternal("static/score/submit", score, std::move(leaderboardName), {}, partition,
                          std::move(scoreMeta));
}

ALeaderboardService::ScoresTask ALeaderboardService::GetScores(ScoreQuery query) {
    return GetScoresInternal("score/get", std::move(query));
}

ALeaderboardService::ScoresTask ALeaderboardService::GetScoresStatic(ScoreQuery query) {
    query.eventId.reset();
    return GetScoresInternal("static/score/get", std::move(query));
}

ALeaderboardService::SubmitTask ALeaderboardService::SubmitInternal(std::string url, std::int64_t score,
                                                                    std::string leaderboardName,
                                                                    std::optional<int> eventId,
                                                                    std::optional<int> partition,
                                                                    std::string scoreMeta) {
    if (!VerifyRequest(leaderboardName, eventId)) co_return std::nullopt;
    Json::Object arguments{{"score", score}};
    if (!leaderboardName.empty()) arguments.Set("lb_name", leaderboardName);
    if (eventId) arguments.Set("event_id", *eventId);
    if (partition) arguments.Set("partition", *partition);
    if (!scoreMeta.empty()) arguments.Set("score_metadata", scoreMeta);

    const Response response = co_await PostToBoard(url, eventId.has_value(), std::move(arguments));
    if (!response->IsSuccessfulJson()) co_return std::nullopt;
    const Json::Array& submissions = response->ResponseData().At("submissions").AsArray();
    co_return submissions.empty() ? std::nullopt : SubmissionResult::Create(submissions.front());
}

ALeaderboardService::ScoresTask ALeaderboardService::GetScoresInternal(std::string url, ScoreQuery query) {
    if (!VerifyRequest(query.leaderboardName, query.eventId)) co_return std::nullopt;
    if (!HasAroundMeScores() && query.requestType > ScoreRequestType::UserAndFriend) {
        throw std::invalid_argument("This version of the leaderboards cannot read two slices at once");
    }
    const Response response = co_await PostToBoard(url, query.eventId.has_value(), ToArguments(query));
    if (!response->IsSuccessfulJson()) co_return std::nullopt;

    const Json& reply = response->ResponseData();
    GetScoresResult result{.Scores = ReadScoreList(reply.At("scores")),
                           .LeaderboardInfo = LeaderboardInfo::Create(reply.At("meta"))};
    if (HasAroundMeScores()) result.AroundMeScores = Convert::IfPresent(reply, "user_scores", ReadScoreList);
    co_return result;
}

// The boards of events never moved on from version 1 of the back end's service.
Task<Response> ALeaderboardService::PostToBoard(std::string_view subPart, bool isEventBoard, Json::Object arguments) {
    const std::string url = isEventBoard ? Format("/{0}/v1/{1}", ServiceURLName(), subPart) : GetServiceURL(subPart);
    return m_requestManager->PostAsync({url, Options::RequireAuth, std::move(arguments)});
}

bool ALeaderboardService::VerifyRequest(const std::string& leaderboardName, std::optional<int> eventId) const {
    if (!m_userService) {
        Log::Error(LogID::SOLVANE, "User Service not found.");
    } else if (!IsSignedIn()) {
        const User user = m_userService->CurrentUser() ? *m_userService->CurrentUser() : User();
        Log::Error(LogID::SOLVANE, "User not authenticated. Solvane ID={0}, alias={1}.", user.SolvaneID, user.Alias);
    } else if (!eventId && leaderboardName.empty()) {
        Log::Error(LogID::SOLVANE, "Learderboard name nor event ID given.");
    } else {
        return true;
    }
    return false;
}

}  // namespace Ombrel::Solvane::Services::Leaderboard
