/*
 * Draws from weighted machines, gathers what was drawn or read from the tables into a `Reward`,
 * and pays it out. `Draw` picks table rows, `AddDrawn` turns them into goods, and `Grant` is where
 * goods reach the wallet, inventory, energy, cats and experience. Sticker packs are opened inside
 * `Grant`, through the same `Draw`. An offer to pay a reward again waits in the database between
 * `OfferIncrease` and `GrantIncrease`, which ends in `Grant` too.
 */
#include "server/game/rules/Rewards.h"

#include "engine/base/Strings.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Wallet.h"

namespace Server::Rewards {

namespace {

constexpr int StickerPackType = 4001;

// Two draws in a row: a bucket by its weight, then one of its entries with equal chances. An
// entry's chance is thus its bucket's share divided by the number of entries in that bucket.
const Json& DrawEntry(Call& call, const Json& stepId) {
    const auto contentsOf = [&](const Json* bucket) {
        return call.tables.FindAll("gacha_bucket_content", {{"bucket_id", (*bucket)["id"]}});
    };
    auto buckets = call.tables.FindAll("gacha_bucket", {{"gacha_step_id", stepId}});
    // Empty buckets go before the draw, so that their weight cannot win and leave nothing to pick
    // from.
    std::erase_if(buckets, [&](const Json* bucket) { return contentsOf(bucket).empty(); });
    const Json* bucket = DrawByWeight(call, buckets);
    if (!bucket) throw Refusal(GameError::NoValidGachaBuckets, "The machine is empty");
    const auto entries = contentsOf(bucket);
    // The upper end of `Range` is left out: three entries give an index of 0 to 2.
    return *entries[call.random.Range(0, static_cast<int>(entries.size()))];
}

/// Whether one of the item's types is `type`, or lies beneath it in the type tree.
bool IsOfType(Call& call, const Json& item, int type) {
    for (const Json& first : item["types"].Elements()) {
        int id = first.AsInt();
        // A loop in the tree ends the walk.
        for (int steps = 0; id > 0 && steps < 32; ++steps) {
            if (id == type) return true;
            const Json* row = call.tables.Find("item_type", {{"id", id}});
            // A type without a row ends the walk with -1, as does a parent id of 0 or less.
            id = row ? (*row)["parent_id"].AsInt() : -1;
        }
    }
    return false;
}

/// Opens every sticker pack among the goods: the packs leave the goods, their stickers join them, and a sticker that
/// the player already has, or that came earlier in the same grant, is paid in premium currency instead. Returns what
/// each pack held, for "received_stickers".
Json OpenStickerPacks(Call& call, Reward& goods) {
    Json opened = Json::Array();
    // A copy to walk over, since the loop erases packs from `goods.items` and adds stickers to it,
    // which could invalidate the iterator.
    const Items packs = goods.items;
    for (const auto& [packId, quantity] : packs) {
        const Json* item = call.tables.Find("item", {{"id", packId}});
        // Items that are unknown or are no packs stay among the goods untouched.
        if (!item || !IsOfType(call, *item, StickerPackType)) continue;
        const Json* token = call.tables.Find("gacha_token", {{"item_id", packId}});
        if (!token) throw Refusal(GameError::InvalidGachaDefinition, "A sticker pack without a machine");
        goods.items.erase(packId);
        // Only the part before the first '-' names the machine: "a-b" draws from "a".
        const std::string machine = Strings::Split((*token)["gacha_defs"].AsString(), '-').front();
        const int replacement = call.tables.Setting("sticker_duplicate_pc").AsInt();
        for (std::int64_t pack = 0; pack < quantity; ++pack) {
            Json pulls = Json::Array();
            for (const Json* entry : Draw(call, machine)) {
                const int stickerId = (*entry)["item_id"].AsInt();
                // An entry without an item is skipped and does not show among the pulls.
                if (stickerId <= 0) continue;
                Json pull = Json::Object{{"sticker", stickerId}};
                // Both places are checked because the goods are not in the inventory yet. If a new
                // sticker 7 is pulled twice, the first pull puts it in the goods and the second
                // pays the replacement.
                if (Inventory::Quantity(call, stickerId) > 0 || goods.items.contains(stickerId)) {
                    goods.premiumCurrency += replacement;
                    pull["replacement"] = Json::Object{{"amount", replacement}, {"currency_type", 2}};
                } else {
                    goods.items[stickerId] = 1;
                }
                pulls.Append(std::move(pull));
            }
            // One record for each pack opened, so a quantity of 3 gives three records with the
            // same item id.
            opened.Append(Json::Object{{"item_id", packId}, {"pulls", std::move(pulls)}});
        }
    }
    return opened;
}

}  // namespace

// The pulls are independent, so the same row may come more than once. The pointers lead to the
// tables' own rows and are not the caller's to free.
std::vector<const Json*> Draw(Call& call, std::string_view gachaId) {
    const Json* machine = call.tables.Find("gacha_def", {{"id", gachaId}});
    if (!machine) throw Refusal(GameError::InvalidGachaDefinition, "No such machine");
    const Json& step = call.tables.Get("gacha_step", {{"id", (*machine)["gacha_step"]}});
    std::vector<const Json*> entries;
    for (int pull = 0; pull < step["num_pulls"].AsInt(); ++pull) entries.push_back(&DrawEntry(call, step["id"]));
    return entries;
}

const Json& CostRow(Call& call, std::string_view costId) {
    const Json* cost = call.tables.Find("costs", {{"cost_id", costId}});
    if (!cost) throw Refusal(GameError::InvalidCostsID, "No such cost");
    return *cost;
}

// An unknown cost is refused by `CostRow` before anything is spent.
void Pay(Call& call, std::string_view costId) {
    const Json& cost = CostRow(call, costId);
    Wallet::Spend(call, Currency::Soft, cost["cost_sc"].AsInt());
    Wallet::Spend(call, Currency::Premium, cost["cost_pc"].AsInt());
    Inventory::Spend(call, Inventory::Unpack(cost["cost_items"].AsString()));
}

// Adds amounts and items only. The cats of `more` are not carried over, so a caller that merges
// rewards must see to them itself.
void AddGoods(Reward& total, const Reward& more) {
    total.softCurrency += more.softCurrency;
    total.premiumCurrency += more.premiumCurrency;
    total.catXP += more.catXP;
    total.breedingCurrency += more.breedingCurrency;
    total.xp += more.xp;
    total.photoEnergy += more.photoEnergy;
    for (const auto& [item, quantity] : more.items) total.items[item] += quantity;
}

// A row names at most one cat; `moreCatIds` is left empty and is filled only by draws.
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
    AddDrawn(call, Draw(call, gachaId), reward);
}

// Takes rows that are already drawn, so a caller that used `Draw` itself can pay exactly those.
// One row may bring both an item and a cat.
void AddDrawn(Call& call, const std::vector<const Json*>& rows, Reward& reward) {
    for (const Json* drawn : rows) {
        const Json& entry = *drawn;
        if (const int itemId = entry["item_id"].AsInt(); itemId > 0) {
            // Both ends count, hence the + 1: a minimum of 2 and a maximum of 4 draw from 2, 3 and
            // 4. Repeated items add up.
            reward.items[itemId] += call.random.Range(entry["min_quantity"].AsInt(), entry["max_quantity"].AsInt() + 1);
        }
        if (const auto& catId = entry["cat_custom_id"].AsString(); !catId.empty()) {
            // Every cat drawn is the player's: ten pulls may bring more than one.
            if (reward.customCatId.empty())
                reward.customCatId = catId;
            else
                reward.moreCatIds.push_back(catId);
        }
    }
}

Json Grant(Call& call, const Reward& reward) {
    // The reply shows the packs as they were granted, and what they held beside them.
    Reward goods = reward;
    // Comes before the wallet and the inventory are touched, as it changes both the items and the
    // premium currency to be paid.
    if (Json opened = OpenStickerPacks(call, goods); !opened.Elements().empty()) {
        call.reply["received_stickers"] = std::move(opened);
    }
    // The wallet and the inventory get the opened `goods`, while the reply below lists `reward`.
    // With 10 premium currency and two duplicates worth 5 each, 20 is paid and "premium_currency"
    // says 10; the rest shows as replacements in "received_stickers".
    Wallet::Add(call, Currency::Soft, goods.softCurrency);
    Wallet::Add(call, Currency::Premium, goods.premiumCurrency);
    Wallet::Add(call, Currency::CatXP, goods.catXP);
    Wallet::Add(call, Currency::BreedingCurrency, goods.breedingCurrency);
    Inventory::Add(call, goods.items);
    if (reward.photoEnergy > 0) {
        // Added to what the player has now, in 64 bits, so that the sum cannot overflow an int.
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
    if (!reward.moreCatIds.empty()) {
        Json more = Json::Array();
        for (const std::string& catId : reward.moreCatIds) {
            more.Append(
                Json::Object{{"custom_cat_id", catId}, {"cat_id", Cats::Add(call, Cats::Predefined(call, catId)).id}});
        }
        received["more_cats"] = std::move(more);
    }
    // Levels reached here may call `Grant` again for their own rewards. What those calls return is
    // dropped, so `received` describes this reward alone.
    Player::AddXP(call, reward.xp);
    return received;
}

// Picks in one pass without summing the weights first. With weights 2, 3 and 5, the first row
// survives the second with 2/5 and the third with 5/10, which makes 2/10, its share of the total.
// Null if no row has a positive weight.
const Json* DrawByWeight(Call& call, const std::vector<const Json*>& rows) {
    const Json* drawn = nullptr;
    float total = 0;
    for (const Json* row : rows) {
        const float weight = (*row)["weight"].AsFloat();
        if (weight <= 0) continue;
        // Each row takes the place of the one drawn so far with its share of the weight seen so far.
        total += weight;
        // `!drawn` makes sure that the first row with a weight is taken, whatever the random
        // value.
        if (call.random.Value() * total < weight || !drawn) drawn = row;
    }
    return drawn;
}

// Keeps one offer for each reference, the latest. Only soft currency and items are stored, so
// cats, experience and the other currencies are not paid again.
void OfferIncrease(Call& call, std::string_view reference, const Reward& reward) {
    if (reference.empty()) return;
    call.database.Execute("DELETE FROM reward_increases WHERE user_id = ? AND reference = ?",
                          {call.userId, std::string(reference)});
    // Checked after the delete, so a reward with nothing to repeat still clears the earlier offer.
    if (reward.softCurrency <= 0 && reward.items.empty()) return;
    Json items = Json::Object();
    for (const auto& [item, quantity] : reward.items) items[std::to_string(item)] = quantity;
    call.database.Execute("INSERT INTO reward_increases VALUES (?, ?, ?, ?)",
                          {call.userId, std::string(reference), reward.softCurrency, items.Dump()});
}

Json GrantIncrease(Call& call, std::string_view reference) {
    const auto row =
        call.database.QueryOne("SELECT soft_currency, items FROM reward_increases WHERE user_id = ? AND reference = ?",
                               {call.userId, std::string(reference)});
    if (!row) throw Refusal(GameError::InvalidRewardID, "There is nothing to pay again for this");
    // The offer is removed before it is paid, so asking again for the same reference is refused.
    call.database.Execute("DELETE FROM reward_increases WHERE user_id = ? AND reference = ?",
                          {call.userId, std::string(reference)});
    Reward reward;
    reward.softCurrency = (*row)[0].Int();
    const Json items = Json::Parse((*row)[1].Text());
    // Keys are item ids as `OfferIncrease` wrote them, turned back from text to numbers.
    for (const auto& [item, quantity] : items.Members()) {
        reward.items[std::stoi(item)] = quantity.AsLong();
    }
    // Goes the whole way through `Grant`, so a sticker pack in the offer is opened with new pulls.
    return Grant(call, reward);
}

}  // namespace Server::Rewards
