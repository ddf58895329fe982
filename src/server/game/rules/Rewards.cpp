#include "server/game/rules/Rewards.h"

#include "server/game/rules/Cats.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Wallet.h"

namespace Server::Rewards {

namespace {

const Json& DrawEntry(Call& call, const Json& stepId) {
    const auto contentsOf = [&](const Json* bucket) {
        return call.tables.FindAll("gacha_bucket_content", {{"bucket_id", (*bucket)["id"]}});
    };
    auto buckets = call.tables.FindAll("gacha_bucket", {{"gacha_step_id", stepId}});
    std::erase_if(buckets, [&](const Json* bucket) { return contentsOf(bucket).empty(); });
    const Json* bucket = DrawByWeight(call, buckets);
    if (!bucket) throw Refusal(GameError::NoValidGachaBuckets, "The machine is empty");
    const auto entries = contentsOf(bucket);
    return *entries[call.random.Range(0, static_cast<int>(entries.size()))];
}

}  // namespace

const Json& CostRow(Call& call, std::string_view costId) {
    const Json* cost = call.tables.Find("costs", {{"cost_id", costId}});
    if (!cost) throw Refusal(GameError::InvalidCostsID, "No such cost");
    return *cost;
}

void Pay(Call& call, std::string_view costId) {
    const Json& cost = CostRow(call, costId);
    Wallet::Spend(call, Currency::Soft, cost["cost_sc"].AsInt());
    Wallet::Spend(call, Currency::Premium, cost["cost_pc"].AsInt());
    Inventory::Spend(call, Inventory::Unpack(cost["cost_items"].AsString()));
}

Reward FromRow(Call& call, std::string_view rewardId) {
    const Json* found = call.tables.Find("reward", {{"reward_id", rewardId}});
    if (!found) throw Refusal(GameError::InvalidRewardID, "No such reward");
    const Json& row = *found;
    return {.softCurrency = row["reward_sc"].AsInt(),
            .premiumCurrency = row["reward_pc"].AsInt(),
            .catXP = row["reward_cat_xp_currency"].AsInt(),
            .breedingCurrency = row["reward_breeding_currency"].AsInt(),
            .xp = row["reward_xp"].AsInt(),
            .photoEnergy = row["reward_photo_energy"].AsInt(),
            .items = Inventory::Unpack(row["reward_items"].AsString()),
            .customCatId = row["reward_custom_cat_id"].AsString()};
}

void AddDraw(Call& call, std::string_view gachaId, Reward& reward) {
    const Json* machine = call.tables.Find("gacha_def", {{"id", gachaId}});
    if (!machine) throw Refusal(GameError::InvalidGachaDefinition, "No such machine");
    const Json& step = call.tables.Get("gacha_step", {{"id", (*machine)["gacha_step"]}});
    for (int pull = 0; pull < step["num_pulls"].AsInt(); ++pull) {
        const Json& entry = DrawEntry(call, step["id"]);
        if (const int itemId = entry["item_id"].AsInt(); itemId > 0) {
            reward.items[itemId] += call.random.Range(entry["min_quantity"].AsInt(), entry["max_quantity"].AsInt() + 1);
        }
        if (const auto& catId = entry["cat_custom_id"].AsString(); !catId.empty()) reward.customCatId = catId;
    }
}

Json Grant(Call& call, const Reward& reward) {
    Wallet::Add(call, Currency::Soft, reward.softCurrency);
    Wallet::Add(call, Currency::Premium, reward.premiumCurrency);
    Wallet::Add(call, Currency::CatXP, reward.catXP);
    Wallet::Add(call, Currency::BreedingCurrency, reward.breedingCurrency);
    // TODO(rewards): open the sticker packs. A pack's row in the gacha token table names the machine that fills it.
    Inventory::Add(call, reward.items);
    if (reward.photoEnergy > 0) {
        Energy::Set(call, Energy::Photo, Energy::Amount(call, Energy::Photo) + std::int64_t{reward.photoEnergy});
    }

    Json items = Json::Object();
    for (const auto& [itemId, quantity] : reward.items) items[std::to_string(itemId)] = quantity;
    Json received = Json::Object{{"soft_currency", reward.softCurrency},
                                 {"premium_currency", reward.premiumCurrency},
                                 {"cat_xp_currency", reward.catXP},
                                 {"breeding_currency", reward.breedingCurrency},
                                 {"xp", reward.xp},
                                 {"reward_photo_energy", reward.photoEnergy},
                                 {"items", std::move(items)}};
    if (!reward.customCatId.empty()) {
        // A gift is never turned away, even by a full house.
        received["custom_cat_id"] = reward.customCatId;
        received["cat_id"] = Cats::Add(call, Cats::Predefined(call, reward.customCatId)).id;
    }
    Player::AddXP(call, reward.xp);
    return received;
}

const Json* DrawByWeight(Call& call, const std::vector<const Json*>& rows) {
    const Json* drawn = nullptr;
    float total = 0;
    for (const Json* row : rows) {
        const float weight = (*row)["weight"].AsFloat();
        if (weight <= 0) continue;
        // Each row takes the place of the one drawn so far with its share of the weight seen so far.
        total += weight;
        if (call.random.Value() * total < weight || !drawn) drawn = row;
    }
    return drawn;
}

}  // namespace Server::Rewards
