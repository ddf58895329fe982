#include "lib/backend/services/leaderboards/LeaderboardModels.h"

#include "engine/base/Format.h"
#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services::Leaderboard {

using namespace Convert;

std::optional<UserScore> UserScore::Create(const Json& dataDictionary) {
    return OrNone<UserScore>([&row = dataDictionary] {
        return UserScore{.UserId = ToInt(row.At("user_id")),
                         .UserAlias = ToText(row.At("alias")),
                         .Score = ToLong(row.At("score")),
                         .Rank = IfPresent(row, "rank", ToInt),
                         .Partition = IfPresent(row, "partition", ToInt),
                         .SubPartition = IfPresent(row, "sub_partition", ToInt),
                         .PublicUserState = IfPresent(row, "public_state", ToText),
                         .ScoreMetadata = IfPresent(row, "score_metadata", ToText)};
    });
}

std::string UserScore::ToString() const {
    return Format(
        "Ombrel.Solvane.Services.Leaderboard.UserScore: UserId={0}, UserAlias={1}, Score={2}, Rank={3}, Partition={4}, "
        "SubPartition={5}, PublicUserState={6}, ScoreMetadata={7}",
        UserId, UserAlias, Score, Rank, Partition, SubPartition, PublicUserState, ScoreMetadata);
}

std::optional<SubmissionResult> SubmissionResult::Create(const Json& dataDictionary) {
    return OrNone<SubmissionResult>([&entry = dataDictionary] {
        return SubmissionResult{.LeaderboardName = ToText(entry.At("name")),
                                .Rank = ToInt(entry.At("rank")),
                                .IsHighScore = ToBool(entry.At("highscore")),
                                .Score = ToLong(entry.At("score")),
                                .Partition = ToInt(entry.At("partition")),
                                .SubPartition = IfPresent(entry, "sub_partition", ToInt)};
    });
}

std::string SubmissionResult::ToString() const {
    return Format(
        "Ombrel.Solvane.Services.Leaderboard.SubmissionResult: LeaderboardName={0}, Rank={1}, IsHighScore={2}, "
        "Score={3}, Partition={4}, SubPartition={5}",
        LeaderboardName, Rank, IsHighScore, Score, Partition, SubPartition);
}

std::optional<LeaderboardInfo> LeaderboardInfo::Create(const Json& dataDictionary) {
    if (!dataDictionary.IsObject()) throw JsonTypeError("A leaderboard's \"meta\" is not an object");
    return OrNone<LeaderboardInfo>([&meta = dataDictionary] {
        const DateTime reset = ToDateTime(meta["reset_time"]);
        return LeaderboardInfo{.ResetSeconds = IfPresent(meta, "reset_seconds", ToInt),
                               .ResetUtcTime = reset,
                               .ResetLocalTime = reset == DateTime() ? reset : reset.ToLocalTime(),
                               .NumPartition = IfPresent(meta, "num_partition", ToInt),
                               .LeaderboardSize = IfPresent(meta, "leaderboard_size", ToInt)};
    });
}

std::string LeaderboardInfo::ToString() const {
    return Format(
        "Ombrel.Solvane.Services.Leaderboard.LeaderboardInfo: ResetSeconds={0}, ResetUtcTime={1}, ResetLocalTime={2}, "
        "NumPartition={3}",
        ResetSeconds, ResetUtcTime, ResetLocalTime, NumPartition);
}

std::string GetScoresResult::ToString() const {
    std::string text = "Ombrel.Solvane.Services.Leaderboard.GetScoresResult:";
    for (int index = 0; const UserScore& score : Scores) text += Format("\n\tScores[{0}]: {1}", index++, score);
    return text + Format("\n\t{0}", LeaderboardInfo);
}

std::vector<UserScore> ScoreUtility::Sort(std::vector<UserScore> scoresList, bool sortByDesc) {
    std::ranges::stable_sort(scoresList, [sortByDesc](const UserScore& a, const UserScore& b) {
        return sortByDesc ? a.Score > b.Score : a.Score < b.Score;
    });
    return scoresList;
}

}  // namespace Ombrel::Solvane::Services::Leaderboard
