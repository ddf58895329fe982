#include "lib/backend/services/leaderboards/LeaderboardResults.h"

#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/Error.h"

namespace Ombrel::Solvane::Services {

namespace {

std::optional<std::int16_t> Low16Bits(const Json& value) {
    const auto number = Helpers::ToNumber<std::int64_t>(value);
    return number ? std::optional(static_cast<std::int16_t>(*number)) : std::nullopt;
}

ResponseStatus BadData() {
    return {"Bad Data on Leaderboard Response!", RequestManager::ResponseErrorType::ResponseError,
            EnumValue(Error::Unknown)};
}

}  // namespace

std::string LeaderboardScore::ToString() const {
    return Format(
        "[LeaderboardScore: UserID={0}, Score={1}, Rank={2}, Alias={3}, PublicUserState={4}, Partition={5}, Meta={6}]",
        UserID, Score, Rank, Alias, PublicUserState, Partition, ScoreMetaData);
}

LeaderboardReadResult::LeaderboardReadResult(const Response& response) : Error(response->Status()) {
    const Json& reply = response->SuccessData();
    for (const Json& row : reply["leaderboard"].Elements()) AddScore(row);

    const Json& meta = reply["meta"];
    const auto resetTime = DateTime::TryParse(meta["reset_time"].StringOr(), DateTimeKind::Utc);
    if (resetTime && meta["reset_seconds"].IsNumber()) {
        ResetSeconds = meta["reset_seconds"].AsLong();
        ResetTime = resetTime->ToLocalTime();
        IsExpired = ResetSeconds < 1;
    }
    NumPartitions = Low16Bits(meta["num_partition"]);

    UserPartition = Read<std::int16_t>(reply, "user_partition");
    if (!UserPartition && reply["user_partition"].IsNumber())
        throw std::out_of_range("\"user_partition\" is too large");
}

bool LeaderboardReadResult::AddScore(const Json& scoreObject) {
    using Helpers::TryGetTypedValue;
    LeaderboardScore row;
    if (!TryGetTypedValue(scoreObject, "user_id", row.UserID) || !TryGetTypedValue(scoreObject, "score", row.Score) ||
        !TryGetTypedValue(scoreObject, "rank", row.Rank) || !TryGetTypedValue(scoreObject, "alias", row.Alias)) {
        return false;
    }
    row.PublicUserState = Read<std::string>(scoreObject, "public_state");
    row.ScoreMetaData = Read<std::string>(scoreObject, "score_metadata");
    if (scoreObject["partition"].IsInteger()) row.Partition = Low16Bits(scoreObject["partition"]);
    Scores.push_back(std::move(row));
    return true;
}

LeaderboardSubmitResult::LeaderboardSubmitResult(const Response& response) {
    const Json& submissions = response->SuccessData()["submissions"];
    if (!submissions.IsArray()) Error = response->Status().value_or(BadData());
    for (const Json& submission : submissions.Elements()) {
        if (AddSubmission(submission)) continue;
        Error = BadData();
        return;
    }
}

bool LeaderboardSubmitResult::AddSubmission(const Json& submissionSource) {
    using Helpers::TryGetTypedValue;
    Submission entry{.Partition = Low16Bits(submissionSource["partition"])};
    const bool isWhole = TryGetTypedValue(submissionSource, "name", entry.Name) &&
                         TryGetTypedValue(submissionSource, "rank", entry.Rank) &&
                         TryGetTypedValue(submissionSource, "highscore", entry.IsHighScore) &&
                         TryGetTypedValue(submissionSource, "score", entry.HighestScore);
    if (isWhole) Submissions.push_back(std::move(entry));
    return isWhole;
}

}  // namespace Ombrel::Solvane::Services
