#pragma once

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/services/events/Reward.h"

namespace Ombrel::Solvane::Services {

/// Claims and creates the rewards that the back end holds for players.
class RewardService : public OnlineService {
public:
    struct RewardClaimedData {
        /// None when the claim failed; the status says why.
        std::optional<Services::Reward> Reward;
        std::optional<Solvane::ResponseStatus> ResponseStatus;
    };

    Task<RewardClaimedData> ClaimReward(std::string guid);
    /// The new reward's GUID.
    Task<std::optional<std::string>> CreateReward(std::int64_t userId, int amount, int rewardItemType, Json rewardData);
};

}  // namespace Ombrel::Solvane::Services
