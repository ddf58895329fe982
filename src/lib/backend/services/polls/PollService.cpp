#include "lib/backend/services/polls/PollService.h"

namespace Ombrel::Solvane::Services {

namespace {

template <class Record>
void AppendRecords(std::vector<Record>& records, const Json& list) {
    for (const Json& element : list.AsArray()) {
        if (auto record = Record::CreateFromDataTree(element)) records.push_back(std::move(*record));
    }
}

}  // namespace

Task<PollService::Polls> PollService::GetAll() {
    const Response response = co_await Post("all");
    AllPolls.clear();
    if (response->IsSuccessfulJson()) AppendRecords(AllPolls, response->ResponseData().At("polls"));
    co_return AllPolls;
}

Task<PollService::Results> PollService::Vote(int eventId, const std::map<std::string, int>& response) {
    Json::Object answers;
    for (const auto& [question, answer] : response) answers.Set(question, answer);
    return FetchResults("user/vote", {{"event_id", eventId}, {"response", answers}}, &VoteResults);
}

Task<PollService::Results> PollService::GetResult(int eventId) {
    return FetchResults("results", {{"event_id", eventId}}, &PollResults);
}

Task<PollService::Results> PollService::GetUserResponse(int eventId, int userId) {
    const std::int64_t whose = userId >= 1 ? userId : CurrentUserID();
    co_return co_await FetchResults("user/status", {{"event_id", eventId}, {"user_id", whose}}, &UserResponse);
}

Task<PollService::Results> PollService::FetchResults(std::string subPart, Json::Object arguments, Results* kept) {
    const Response response = co_await Post(subPart, std::move(arguments));
    // Cleared only now, so that two calls which overlap do not mix their entries.
    kept->clear();
    for (const auto& [key, list] : response->SuccessData().Members()) AppendRecords(*kept, list);
    co_return *kept;
}

}  // namespace Ombrel::Solvane::Services
