#include "server/game/rules/Rewards.h"
#include "server/game/rules/Videos.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// The player watched a video of an offer: one charge pays its reward row, or pulls of its machine.
void Redeem(Call& call) {
    const Json& offer = Videos::Offer(call, call.arguments.Text("ref"));
    Videos::Spend(call, offer);
    Reward reward;
    if (offer["reward_type"].AsInt() == 1) {
        Rewards::AddDraw(call, offer["reward_id"].AsString(), reward);
    } else {
        reward = Rewards::FromRow(call, offer["reward_id"].AsString());
    }
    call.reply["received_reward"] = Rewards::Grant(call, reward);
}

}  // namespace

void AddVideoRewardsService(Router& router) {
    router.Add("POST", "ivi", Redeem);
    router.Add("GET", "ivi", Videos::SendAll);
}

}  // namespace Server
