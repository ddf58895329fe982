#include "server/game/rules/Rewards.h"
#include "server/game/rules/Videos.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// A fixed amount of cat experience for gems, offered after a kitten is collected.
void BuyCatXP(Call& call) {
    Rewards::Pay(call, "cat_xp_upsell");
    call.reply["received_reward"] = Rewards::Grant(call, Rewards::FromRow(call, "breed_upsell"));
}

/// The video after a claim pays its offer once more.
void IncreaseReward(Call& call) {
    const Json received = Rewards::GrantIncrease(call, call.arguments.Text("ref"));
    Videos::Watched(call, "ivi_double_reward");
    call.reply["received_reward"] = received;
}

}  // namespace

void AddUpsellsService(Router& router) {
    router.Add("POST", "upsells/cat_xp", BuyCatXP);
    router.Add("POST", "upsells/reward", IncreaseReward);
}

}  // namespace Server
