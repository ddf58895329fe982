#pragma once

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/services/leaderboards/LeaderboardModels.h"

namespace Ombrel::Solvane::Services::Leaderboard {

/// What to read of a board.
struct ScoreQuery {
    ScoreRequestType requestType = ScoreRequestType::AroundMe;
    std::string leaderboardName;
    /// The board of this event, in place of one by name. A static board has none.
    std::optional<int> eventId;
    std::optional<int> rankPartition;
    bool withPublicState = false;
    bool withScoreMeta = false;
    bool withUserPartition = false;
    int numResults = 0;
    LeaderboardSizeType leaderboardSizeType = LeaderboardSizeType::None;
};

/// What leaderboards 1.1 and 2.0 share. A call without a signed-in user, or with neither a name nor an event, is logged
/// and gives none.
class ALeaderboardService : public OnlineService {
public:
    using SubmitTask = Task<std::optional<SubmissionResult>>;
    using ScoresTask = Task<std::optional<GetScoresResult>>;

    std::string_view ServiceURLName() const override { return "leaderboard"; }

    SubmitTask Submit(std::int64_t score, std::string leaderboardName, std::optional<int> eventId = {},
                      std::string scoreMeta = {});
    SubmitTask SubmitStatic(std::int64_t score, std::string leaderboardName, std::optional<int> partition = {},
                            std::string scoreMeta = {});
    ScoresTask GetScores(ScoreQuery query);
    ScoresTask GetScoresStatic(ScoreQuery query);

protected:
    /// Whether this version can read the player's neighbours together with another slice.
    virtual bool HasAroundMeScores() const = 0;

private:
    SubmitTask SubmitInternal(std::string url, std::int64_t score, std::string leaderboardName,
                              std::optional<int> eventId, std::optional<int> partition, std::string scoreMeta);
    ScoresTask GetScoresInternal(std::string url, ScoreQuery query);
    Task<Response> PostToBoard(std::string_view subPart, bool isEventBoard, Json::Object arguments);
    bool VerifyRequest(const std::string& leaderboardName, std::optional<int> eventId) const;
};

/// Leaderboards, version 2.0.
class LeaderboardService : public ALeaderboardService {
public:
    std::string_view ServiceVersionString() const override { return "v2"; }

private:
    bool HasAroundMeScores() const override { return true; }
};

}  // namespace Ombrel::Solvane::Services::Leaderboard
