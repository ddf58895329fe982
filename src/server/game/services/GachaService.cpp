#include "engine/base/Strings.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"
#include "server/live/Schedule.h"

namespace Server {

namespace {

/// The most pulls one request may buy with currency; the store offers one and ten.
constexpr int MaxCurrencyPulls = 10;

Json Results(const Reward& reward) {
    Json items = Json::Array();
    for (const auto& [itemId, quantity] : reward.items) items.Append(Json::Array{itemId, quantity});
    return Json::Object{{"items", std::move(items)}};
}

/// The price of one pull of a machine for premium currency: the furniture machine at the settings' price, and the
/// machine of the season that runs now, named by its "event_id", at the season's own price or else the same. Any other
/// machine is not for sale.
int PriceOf(Call& call, const std::string& gachaId) {
    const int furniturePrice = call.tables.Setting("furniture_gacha_price").AsInt();
    if (!gachaId.empty() && gachaId == call.tables.Setting("furniture_gacha_id").AsString()) return furniturePrice;
    const auto season = Schedule::ById(call.arguments.All()["event_id"].IntOr(0));
    const bool running =
        season && season->kind == Schedule::Kind::Themed && season->start <= call.now && call.now < season->end;
    if (!running || gachaId.empty() || season->data["event_gacha"].StringOr() != gachaId) {
        throw Refusal(GameError::InvalidGachaDefinition, "This machine is not for sale");
    }
    return season->data["gacha_cost"].IntOr(furniturePrice);
}

/// Pulls of a machine that is for sale, for premium currency.
Reward BuyWithCurrency(Call& call) {
    const std::string gachaId = call.arguments.Text("gacha_def_id");
    const int pulls = call.arguments.Int("gacha_amount");
    if (pulls < 1 || pulls > MaxCurrencyPulls) throw BadArgument("Not a number of pulls");
    Wallet::Spend(call, Currency::Premium, std::int64_t{pulls} * PriceOf(call, gachaId));
    Reward reward;
    for (int pull = 0; pull < pulls; ++pull) Rewards::AddDraw(call, gachaId, reward);
    return reward;
}

/// Pulls paid with tokens: each token plays every machine that its row lists, once.
Reward BuyWithTokens(Call& call) {
    const std::vector<int> tokens = call.arguments.Ints("token_ids");
    const std::vector<int> amounts = call.arguments.Ints("token_amounts");
    if (tokens.empty() || tokens.size() != amounts.size()) throw BadArgument("The token lists differ");
    Items spent;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (amounts[i] < 1) throw BadArgument("Not an amount");
        spent[tokens[i]] += amounts[i];
    }
    Inventory::Spend(call, spent);
    Reward reward;
    for (const auto& [tokenId, amount] : spent) {
        const Json* token = call.tables.Find("gacha_token", {{"item_id", tokenId}});
        if (!token) throw Refusal(GameError::InvalidItemID, "Not a token");
        for (std::int64_t used = 0; used < amount; ++used) {
            for (const auto& machine : Strings::Split((*token)["gacha_defs"].AsString(), '-')) {
                Rewards::AddDraw(call, machine, reward);
            }
        }
    }
    return reward;
}

void Purchase(Call& call) {
    const Reward reward = call.arguments.Flag("use_tokens") ? BuyWithTokens(call) : BuyWithCurrency(call);
    call.reply["gacha_results"] = Results(reward);
    call.reply["received_reward"] = Rewards::Grant(call, reward);
    Missions::Progress(call, Missions::Subtype::BuyGacha);
}

/// Grants a reward row, as a claim would, for tests and scripts.
void DebugGrant(Call& call) {
    call.reply["received_reward"] = Rewards::Grant(call, Rewards::FromRow(call, call.arguments.Text("reward_id")));
}

}  // namespace

void AddGachaService(Router& router) {
    router.Add("POST", "gacha/purchase", Purchase);
    router.AddAdmin("POST", "debug_reward", DebugGrant);
}

}  // namespace Server
