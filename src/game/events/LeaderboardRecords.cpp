/*
 * Turns leaderboard JSON from the server into entries and reward tiers, with a default for each
 * field that is missing.
 */
#include "game/events/LeaderboardRecords.h"

#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/RewardTables.h"
#include "lib/backend/core/Helpers.h"

using namespace Ombrel::Solvane;

LeaderboardEntry::LeaderboardEntry(const Json& element)
    : SolvaneID(Helpers::ValueOr(element, "user_id", 0)),
      Name(Helpers::ValueOr(element, "alias", std::string())),
      Score(static_cast<float>(Helpers::ValueOr<std::int64_t>(element, "score", -1))),
      Rank(Helpers::ValueOr(element, "rank", -1)) {}

void LeaderboardRewardTier::LoadFromData(const Json& element) {
    // Anything but an object leaves the tier as it was, 0 to 999 when new, while an object whose
    // reward has no ranks gets 1 to 1.
    if (!element.IsObject()) {
        Log::Error(LogID::DATA, "LeaderboardRewardTier cannot cast data object to Dictionary");
        return;
    }
    MinUserRank = Helpers::ValueOr(element["reward"], "lb_min_rank", 1);
    MaxUserRank = Helpers::ValueOr(element["reward"], "lb_max_rank", 1);

    // The server escapes the quotes of the text it embeds.
    std::string data = Helpers::ValueOr(element["reward_item"], "data", std::string());
    // Every backslash goes, so {\"RewardID\":\"r1\"} becomes {"RewardID":"r1"}, which parses.
    std::erase(data, '\\');
    RewardID = Helpers::ValueOr(Json::Parse(data), "RewardID", std::string());
    RewardData = RewardID.empty() ? nullptr : BalancingManager::Get<RewardsBalancingData>().GetRewardData(RewardID);
}
