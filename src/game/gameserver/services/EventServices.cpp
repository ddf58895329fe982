/*
 * Sends the requests of photo events, trends and leaderboards, and reads those replies whose
 * content the caller needs at once. Submitting and claiming a photo share one reader, and both
 * leaderboard lists share another. Whether data beside an error is kept depends on which of the
 * request's two views a reader is given: the whole response or the success data. Other calls
 * complete with a flag or with no data.
 */
#include "game/gameserver/services/EventServices.h"

#include "game/gameserver/services/PhotoServices.h"
#include "lib/backend/core/Helpers.h"

namespace VOSK::Online {

using namespace Ombrel::Solvane::Helpers;
using SubmitPhotoResponseData = VOSKEventsService::SubmitPhotoResponseData;

namespace {

// Takes the reply as JSON and not the request, so that each caller decides which view of it to
// read.
LeaderboardResults ReadEntries(const Json& reply) {
    return {ToTyped<Json::Array>(reply["leaderboard_entries"]["scores"])};
}

}  // namespace

AsyncOperationPtr<SubmitPhotoResponseData> VOSKEventsService::RequestSubmitPhoto(const std::string& eventID,
                                                                                 const std::string& promptID,
                                                                                 const std::string& photoJson,
                                                                                 int leaderboardID,
                                                                                 const std::vector<int>& catIDs) {
    Json::Object arguments{
        {"event_id", eventID}, {"prompt_id", promptID}, {"leaderboard_id", leaderboardID}, {"cat_ids", catIDs}};
    // Adds the record with its format fields through the same function as the other photo
    // services, so that the server gets photos in one form.
    AddPhotoData(arguments, photoJson);
    return Record({POST, "submit_photo", arguments}, ReadSubmission);
}

AsyncOperationPtr<SubmitPhotoResponseData> VOSKEventsService::RequestClaimPhoto(int submissionID) {
    return Record({POST, "claim_photo", {{"photo_id", submissionID}}}, ReadSubmission);
}

AsyncOperationPtr<> VOSKEventsService::RequestGetEventData(const std::string& eventID) {
    return Plain({GET, "get_submitted", {{"event_id", eventID}}});
}

AsyncOperationPtr<> VOSKEventsService::RequestGetVoteQueue() {
    return Plain({GET, "vote_queue"});
}

AsyncOperationPtr<bool> VOSKEventsService::RequestSubmitVotes(const Json::Array& votes) {
    // The votes go out as given; their form is up to the caller.
    return Flag({POST, "votes_submit", {{"votes", votes}}});
}

AsyncOperationPtr<bool> VOSKEventsService::RequestIVIDoubleTickets() {
    return Flag({POST, "double_voting_tickets"});
}

SubmitPhotoResponseData VOSKEventsService::ReadSubmission(const Request& request) {
    // The whole response is read, so a reward or an entry can be present although `Successful` is
    // false. Callers have to test the flag by itself.
    const Json& reply = request.ResponseData();
    const Json& entry = reply["event_photo"];
    // The values follow the order of the struct's fields, which must change together with this
    // line. The id comes from "user_photo", not from the entry: a reply with {"user_photo": {"id":
    // 7}} alone gives `PhotoID` 7 and no `EventPhoto`.
    return {request.IsSuccessful(), ReadReward(reply), ValueOr(reply["user_photo"], "id", -1),
            entry.IsObject() ? std::optional(entry) : std::nullopt};
}

AsyncOperationPtr<> VOSKTrendsService::RequestSubmittedPhotos(const std::string& referenceId) {
    return Plain({GET, "request_submitted", {{"ref_id", referenceId}}});
}

AsyncOperationPtr<> VOSKTrendsService::RequestMultipleSubmittedPhotos(const std::vector<std::string>& referenceIds) {
    // Several ids go as a list under "ref_ids" in a POST, whereas a single one goes under "ref_id"
    // in a GET to the same path.
    return Plain({POST, "request_submitted", {{"ref_ids", referenceIds}}});
}

AsyncOperationPtr<LeaderboardResults> VOSKTrendsService::GetLeaderboardEntries(int eventID) {
    return Record({GET, "get_leaderboard", {{"ref_id", eventID}}},
                  [](const Request& request) { return ReadEntries(request.ResponseData()); });
}

AsyncOperationPtr<LeaderboardResults> VOSKLeaderboardService::GetLeaderboardEntries(int eventID) {
    return Record({GET, "get_leaderboard", {{"ref_id", eventID}}},
                  [](const Request& request) { return ReadEntries(request.SuccessData()); });
}

AsyncOperationPtr<bool> VOSKLeaderboardService::GetLeaderboardRewards(const std::string& eventID) {
    return Flag({GET, "get_leaderboard_rewards", {{"ref_id", eventID}}});
}

AsyncOperationPtr<VOSKLeaderboardService::LeaderboardClaimResults> VOSKLeaderboardService::ClaimLeaderboardsRewards(
    const std::string& eventID) {
    // The POST claims the rewards; the GET on this path, in `GetLeaderboardRewards`, gives just a
    // flag.
    return Record({POST, "get_leaderboard_rewards", {{"ref_id", eventID}}}, [](const Request& request) {
        const Json& reply = request.SuccessData();
        // These values also follow the struct's field order. A reply without a rank gives -1,
        // which keeps it apart from any real place.
        return LeaderboardClaimResults{ReadReward(reply), request.IsSuccessful(),
                                       ValueOr(reply, "leaderboard_rank", -1)};
    });
}

}  // namespace VOSK::Online
