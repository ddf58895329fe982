#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

class Json;

/// The records of leaderboards 1.1 and 2.0. A `Create` logs a value of the wrong kind and gives none, and throws for a
/// missing key or a value that does not read.
namespace Ombrel::Solvane::Services::Leaderboard {

/// Which slice of a board to read. Version 1.1 lacks the last two.
enum class ScoreRequestType {
    AroundMe,
    Leaders,
    TopRanks,
    User,
    UserAndFriend,
    LeadersAndAroundMe,
    TopRanksAndAroundMe
};

enum class LeaderboardSizeType { None, Full, SubPartition };

/// One row of a board.
struct UserScore {
    static std::optional<UserScore> Create(const Json& dataDictionary);
    std::string ToString() const;

    int UserId = 0;
    std::string UserAlias;
    std::int64_t Score = 0;
    std::optional<int> Rank;
    std::optional<int> Partition;
    std::optional<int> SubPartition;
    std::optional<std::string> PublicUserState;
    std::optional<std::string> ScoreMetadata;
};

struct SubmissionResult {
    static std::optional<SubmissionResult> Create(const Json& dataDictionary);
    std::string ToString() const;

    std::string LeaderboardName;
    int Rank = 0;
    bool IsHighScore = false;
    std::int64_t Score = 0;
    std::optional<int> Partition;
    std::optional<int> SubPartition;
};

/// When a board resets and how it is divided.
struct LeaderboardInfo {
    static std::optional<LeaderboardInfo> Create(const Json& dataDictionary);
    std::string ToString() const;

    std::optional<int> ResetSeconds;
    DateTime ResetUtcTime;
    DateTime ResetLocalTime;
    std::optional<int> NumPartition;
    std::optional<int> LeaderboardSize;
};

struct GetScoresResult {
    std::string ToString() const;

    std::vector<UserScore> Scores;
    std::optional<std::vector<UserScore>> AroundMeScores;
    std::optional<Leaderboard::LeaderboardInfo> LeaderboardInfo;
};

namespace ScoreUtility {
/// A sorted copy. Equal scores keep their order.
std::vector<UserScore> Sort(std::vector<UserScore> scoresList, bool sortByDesc);
}  // namespace ScoreUtility

}  // namespace Ombrel::Solvane::Services::Leaderboard
