#pragma once

#include <map>

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/services/polls/PollModels.h"

namespace Ombrel::Solvane::Services {

/// Lists the back end's polls, votes, and reads results. Each kind of call also keeps its latest answer here; a failed
/// one leaves that empty.
class PollService : public OnlineService {
public:
    using Polls = std::vector<PollServiceModel::PollAndEvent>;
    using Results = std::vector<PollServiceModel::QuestionAndResult>;

    std::string_view ServiceURLName() const override { return "poll"; }
    std::string_view ServiceVersionString() const override { return "v1.2"; }

    Task<Polls> GetAll();
    Task<Results> Vote(int eventId, const std::map<std::string, int>& response);
    Task<Results> GetResult(int eventId);
    /// A `userId` below 1 means the current user.
    Task<Results> GetUserResponse(int eventId, int userId = 0);

    Polls AllPolls;
    Results VoteResults;
    Results PollResults;
    Results UserResponse;

private:
    Task<Results> FetchResults(std::string subPart, Json::Object arguments, Results* kept);
};

}  // namespace Ombrel::Solvane::Services
