#pragma once

#include "engine/base/DateTime.h"
#include "lib/backend/core/OnlineService.h"

// The records of leaderboards 1.0. Scores submitted to an event come back in the same form.

namespace Ombrel::Solvane::Services {

/// One row of a board.
struct LeaderboardScore {
    std::string ToString() const;

    std::int64_t UserID = 0;
    std::int64_t Score = 0;
    std::int64_t Rank = 0;
    std::string Alias;
    std::optional<std::string> PublicUserState;
    std::optional<std::int16_t> Partition;
    std::optional<std::string> ScoreMetaData;
};

struct LeaderboardReadResult {
    /// Skips the rows that do not read.
    explicit LeaderboardReadResult(const Response& response);
    bool AddScore(const Json& scoreObject);

    /// The response's status, even when that is no error.
    std::optional<ResponseStatus> Error;
    std::vector<LeaderboardScore> Scores;
    /// In local time.
    DateTime ResetTime = DateTime::MaxValue();
    std::int64_t ResetSeconds = 0;
    std::optional<std::int16_t> NumPartitions;
    bool IsExpired = false;
    std::optional<std::int16_t> UserPartition;
};

struct LeaderboardSubmitResult {
    struct Submission {
        std::string Name;
        bool IsHighScore = false;
        std::int64_t Rank = 0;
        std::int64_t HighestScore = 0;
        std::optional<std::int16_t> Partition;
    };

    /// Stops at the first submission that does not read.
    explicit LeaderboardSubmitResult(const Response& response);
    bool AddSubmission(const Json& submissionSource);

    /// None only when the reply held a list of submissions and all of them read.
    std::optional<ResponseStatus> Error;
    std::vector<Submission> Submissions;
};

}  // namespace Ombrel::Solvane::Services
