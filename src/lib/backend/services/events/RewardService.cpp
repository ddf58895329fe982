#include "lib/backend/services/events/RewardService.h"

#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services {

Task<RewardService::RewardClaimedData> RewardService::ClaimReward(std::string guid) {
    const Response response = co_await Post("/reward/award", {{"guid", guid}});
    co_return RewardClaimedData{Reward::CreateFromDataTree(response->SuccessData()), response->Status()};
}

Task<std::optional<std::string>> RewardService::CreateReward(std::int64_t userId, int amount, int rewardItemType,
                                                             Json rewardData) {
    const Json::Object reward{{"user", userId}, {"amount", amount}, {"item", rewardItemType}, {"data", rewardData}};
    const Response response = co_await Post("/reward/create", {{"reward", reward}});
    co_return Read<std::string>(response->SuccessData(), "guid");
}

}  // namespace Ombrel::Solvane::Services
