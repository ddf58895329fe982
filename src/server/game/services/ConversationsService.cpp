#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/services/Services.h"

// The reward of an in-person conversation, paid once: the rewards that its lines name, together, and only once the game
// would have shown it.

namespace Server {

namespace {

// The new player's welcome, which the game shows once the starting kitten is chosen.
constexpr std::string_view Welcome = "coming_home";

void ClaimReward(Call& call) {
    const std::string id = call.arguments.Text("conversation_id");
    const auto rows = call.tables.FindAll("convo_in_person", {{"conversation_id", id}});
    if (rows.empty()) throw Refusal(GameError::ConversationNotFound, "No such conversation");
    std::vector<std::string> rewardIds;
    for (const Json* row : rows) {
        const std::string reward = (*row)["reward_id"].AsString();
        if (!reward.empty() && std::ranges::find(rewardIds, reward) == rewardIds.end()) rewardIds.push_back(reward);
    }
    if (rewardIds.empty()) throw Refusal(GameError::ConversationMissingConversationData, "It gives nothing");
    if (id == Welcome && Player::Statistic(call, Player::StartingCatStatistic) == 0) {
        throw Refusal(GameError::ConversationNotReached, "The starting kitten has not been chosen yet");
    }

    const std::string claimed = "convo_reward:" + id;
    if (call.database.QueryOne("SELECT 1 FROM statistics WHERE user_id = ? AND name = ?", {call.userId, claimed})) {
        throw Refusal(GameError::ConversationRewardAlreadyClaimed, "Already claimed");
    }
    Reward total;
    for (const std::string& rewardId : rewardIds) {
        const Reward part = Rewards::FromRow(call, rewardId);
        Rewards::AddGoods(total, part);
        if (total.customCatId.empty()) total.customCatId = part.customCatId;
    }
    call.database.Execute("INSERT INTO statistics VALUES (?, ?, 1)", {call.userId, claimed});
    call.reply["received_convo_reward"] = Rewards::Grant(call, total);
}

}  // namespace

void AddConversationsService(Router& router) {
    router.Add("POST", "conversations/reward", ClaimReward);
}

}  // namespace Server
