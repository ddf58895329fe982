#pragma once

#include <optional>

#include "game/gameserver/VOSKOnlineService.h"

// Live events: photo events with their votes, trends, and leaderboards.

namespace VOSK::Online {

struct LeaderboardResults {
    /// The score objects as the server sent them; none when it sent no list.
    std::optional<Json::Array> Entries;
};

class VOSKEventsService : public VOSKOnlineService {
public:
    /// Holds whatever the reply did, even beside an error.
    struct SubmitPhotoResponseData {
        bool Successful = false;
        VOSKOnlineService::Reward Reward;
        int PhotoID = -1;
        /// The entry as the reply left it, as the server sent it; none without one.
        std::optional<Json> EventPhoto;
    };

    std::string_view ServiceURLName() const override { return "events"; }

    AsyncOperationPtr<SubmitPhotoResponseData> RequestSubmitPhoto(const std::string& eventID,
                                                                  const std::string& promptID,
                                                                  const std::string& photoJson, int leaderboardID,
                                                                  const std::vector<int>& catIDs);
    AsyncOperationPtr<SubmitPhotoResponseData> RequestClaimPhoto(int submissionID);
    AsyncOperationPtr<> RequestGetEventData(const std::string& eventID);
    AsyncOperationPtr<> RequestGetVoteQueue();
    /// Each vote is {"type": "npc_photo"} or {"type": "user_photo", "id", "selected"}.
    /// Each completes with the request's success.
    AsyncOperationPtr<bool> RequestSubmitVotes(const Json::Array& votes);
    AsyncOperationPtr<bool> RequestIVIDoubleTickets();

private:
    static SubmitPhotoResponseData ReadSubmission(const Request& request);
};

class VOSKTrendsService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "trends"; }

    AsyncOperationPtr<> RequestSubmittedPhotos(const std::string& referenceId);
    AsyncOperationPtr<> RequestMultipleSubmittedPhotos(const std::vector<std::string>& referenceIds);
    /// Takes the entries even beside an error.
    AsyncOperationPtr<LeaderboardResults> GetLeaderboardEntries(int eventID);
};

class VOSKLeaderboardService : public VOSKOnlineService {
public:
    struct LeaderboardClaimResults {
        Reward ReceivedReward;
        bool Success = false;
        int Rank = -1;
    };

    std::string_view ServiceURLName() const override { return "leaderboard"; }

    AsyncOperationPtr<LeaderboardResults> GetLeaderboardEntries(int eventID);
    AsyncOperationPtr<bool> GetLeaderboardRewards(const std::string& eventID);
    AsyncOperationPtr<LeaderboardClaimResults> ClaimLeaderboardsRewards(const std::string& eventID);
};

}  // namespace VOSK::Online
