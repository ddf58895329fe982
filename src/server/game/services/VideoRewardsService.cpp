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

/// "amount": the charges the offer holds; "expire_time": when its next charge comes back.
void DebugSet(Call& call) {
    const Json& offer = Videos::Offer(call, call.arguments.Text("ref"));
    if (call.arguments.Has("amount")) {
        Videos::SetCharges(call, offer, call.arguments.Int("amount"));
    } else if (call.arguments.Has("expire_time")) {
        Videos::SetNextCharge(call, offer, call.arguments.Long("expire_time"));
    } else {
        throw BadArgument("Nothing to change");
    }
    Videos::SendAll(call);
}

}  // namespace

void AddVideoRewardsService(Router& router) {
    router.Add("POST", "ivi", Redeem);
    router.Add("GET", "ivi", Videos::SendAll);
    router.AddAdmin("POST", "ivi", DebugSet);
}

}  // namespace Server
