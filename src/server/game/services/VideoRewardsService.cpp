#include "server/game/rules/Missions.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Videos.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// The client's number for a currency event that the server asks for.
constexpr int Currency = 1;

/// Asks the client to report what a video paid: one "Currency Gained" a currency and an item, named after the offer.
Json PayoutEvents(const Reward& reward, const std::string& offerId) {
    // The analytics kinds of currency, as the client numbers them.
    enum Kind { Soft = 1, Premium = 2, Item = 4, CatXP = 15, BreedingCurrency = 16 };
    const std::string exchangedFor = "ivi_" + offerId;
    Json events = Json::Array();
    const auto add = [&](int kind, std::int64_t amount, int itemId = -1) {
        if (amount <= 0) return;
        Json::Object fields{
            {"gained", true}, {"currencyType", kind}, {"amount", amount}, {"exchangedFor", exchangedFor}};
        if (itemId >= 0) fields.Set("item_id", itemId);
        events.Append(Json::Object{{std::to_string(Currency), std::move(fields)}});
    };
    add(Soft, reward.softCurrency);
    add(Premium, reward.premiumCurrency);
    add(CatXP, reward.catXP);
    add(BreedingCurrency, reward.breedingCurrency);
    for (const auto& [item, amount] : reward.items) add(Item, amount, item);
    return events;
}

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
    call.reply["analytics"] = PayoutEvents(reward, offer["ivi_id"].AsString());
    Missions::Progress(call, Missions::Subtype::WatchVideo);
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
