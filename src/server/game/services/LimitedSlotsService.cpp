#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "server/frame/Database.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Videos.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

constexpr int FurnitureSlot = 0, CatSlot = 1;
enum class CostType { IVI = 0, Soft = 1, Premium = 2 };

std::int64_t RotationLength(Call& call) {
    return std::max<std::int64_t>(1, call.tables.Setting("fomo_refresh_secs").AsLong());
}

/// "fomo_refresh_day_time", "hh:mm" (UTC), in seconds after midnight; midnight itself when it can't be read.
std::int64_t RotationStartOfDay(Call& call) {
    const auto parts = Strings::Split(call.tables.Setting("fomo_refresh_day_time").StringOr(), ':');
    const auto hours = parts.size() == 2 ? Strings::ParseInt(parts[0]) : std::nullopt;
    const auto minutes = parts.size() == 2 ? Strings::ParseInt(parts[1]) : std::nullopt;
    if (!hours || !minutes || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59) return 0;
    return *hours * 3600 + *minutes * 60;
}

/// Each rotation lasts "fomo_refresh_secs", and one of them starts each day at "fomo_refresh_day_time"; every
/// player's set turns over at the same moments.
std::int64_t Period(Call& call) {
    const std::int64_t since = call.now - RotationStartOfDay(call);
    const std::int64_t length = RotationLength(call);
    return since >= 0 ? since / length : -((-since + length - 1) / length);
}

std::int64_t PeriodEnd(Call& call) {
    return (Period(call) + 1) * RotationLength(call) + RotationStartOfDay(call);
}

/// A player's set may end before its rotation does, at a moment that the debug tools chose or when it has no parts
/// left to sell. That moment is kept here; 0 when there is none.
constexpr std::string_view ExpiryStatistic = "debug_fomo_expiry";

std::int64_t ChosenExpiry(Call& call) {
    const auto row = call.database.QueryOne("SELECT value FROM statistics WHERE user_id = ? AND name = ?",
                                            {call.userId, ExpiryStatistic});
    return row ? row->front().Long() : 0;
}

void SetChosenExpiry(Call& call, std::int64_t expiry) {
    call.database.Execute("INSERT INTO statistics VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET value = excluded.value",
                          {call.userId, ExpiryStatistic, expiry});
}

/// How often a slot draws again from its machine for an offer that the set holds already.
constexpr int RedrawsForADifferentOffer = 8;

/// One offer from the row's machine that differs from those in `offered` where a few draws find one: two slots that
/// draw from one machine would otherwise show the same piece side by side. The draws after the first come from a
/// stream of the slot's own in its rotation, so that what is drawn after the set, such as the guests, comes as before.
const Json* DrawOffer(Call& call, std::int64_t period, const Json& row,
                      std::set<std::pair<std::string, int>>& offered) {
    const auto isNew = [&](const Json& entry) {
        return !offered.contains({entry["bucket_id"].AsString(), entry["bucket_num"].AsInt()});
    };
    const auto first = Rewards::Draw(call, row["gacha_def"].AsString());
    if (first.empty()) return nullptr;
    const Json* entry = first.front();
    Random redraws = Random::Of(Format("{0} {1} {2}", call.userId, period, row["slot_id"].AsString()));
    Call again{
        .database = call.database, .tables = call.tables, .random = redraws, .userId = call.userId, .now = call.now};
    for (int draw = 0; draw < RedrawsForADifferentOffer && !isNew(*entry); ++draw) {
        const auto drawn = Rewards::Draw(again, row["gacha_def"].AsString());
        if (drawn.empty()) break;
        entry = drawn.front();
    }
    offered.insert({(*entry)["bucket_id"].AsString(), (*entry)["bucket_num"].AsInt()});
    return entry;
}

/// Draws a new set when the stored one is of another rotation, or its chosen end has come: one offer from each row's
/// machine, each different from the others where its machine has another, one purchase each.
void Rotate(Call& call) {
    const std::int64_t period = Period(call);
    const auto stored =
        call.database.QueryOne("SELECT period FROM store_slots WHERE user_id = ? LIMIT 1", {call.userId});
    const std::int64_t chosen = ChosenExpiry(call);
    if (chosen > 0 && call.now >= chosen) SetChosenExpiry(call, 0);
    if (stored && stored->at(0).Long() == period && (chosen == 0 || call.now < chosen)) return;
    call.database.Execute("DELETE FROM store_slots WHERE user_id = ?", {call.userId});
    int index = 0;
    // The settings cap each kind of slot: the rows past the cap wait for a set that has room.
    std::map<int, int> room{{FurnitureSlot, call.tables.Setting("fomo_furniture_max_slots").AsInt()},
                            {CatSlot, call.tables.Setting("fomo_cat_max_slots").AsInt()}};
    std::set<std::pair<std::string, int>> offered;
    for (const Json& row : call.tables.Rows("fomo_slot")) {
        if (const auto kind = room.find(row["slot_type"].AsInt()); kind != room.end() && kind->second-- <= 0) continue;
        const Json* drawn = DrawOffer(call, period, row, offered);
        if (!drawn) continue;
        const Json& entry = *drawn;
        const int quantity = call.random.Range(entry["min_quantity"].AsInt(), entry["max_quantity"].AsInt() + 1);
        call.database.Execute("INSERT INTO store_slots VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                              {call.userId, index++, period, row["slot_id"].AsString(), entry["bucket_id"].AsString(),
                               entry["bucket_num"].AsInt(), quantity});
    }
}

struct Slot {
    int index = 0;
    const Json* row = nullptr;
    const Json* entry = nullptr;
    int quantity = 0;
    int purchasesLeft = 0;
};

std::vector<Slot> Slots(Call& call) {
    std::vector<Slot> slots;
    for (const auto& stored :
         call.database.Query("SELECT slot_index, fomo_id, bucket_id, bucket_num, quantity, "
                             "purchases_left FROM store_slots WHERE user_id = ? ORDER BY slot_index",
                             {call.userId})) {
        const Json* row = call.tables.Find("fomo_slot", {{"slot_id", stored[1].Text()}});
        const Json* entry = call.tables.Find("gacha_bucket_content",
                                             {{"bucket_id", stored[2].Text()}, {"bucket_num", stored[3].Int()}});
        if (row && entry) slots.push_back({stored[0].Int(), row, entry, stored[4].Int(), stored[5].Int()});
    }
    return slots;
}

/// A set whose furniture slots are all sold has no parts left to offer: it makes way for a new one
/// "fomo_no_parts_refresh_secs" later, unless its rotation ends first.
void EndSetWithoutParts(Call& call) {
    const auto slots = Slots(call);
    const bool partsLeft = std::ranges::any_of(slots, [](const Slot& slot) {
        return (*slot.row)["slot_type"].AsInt() == FurnitureSlot && slot.purchasesLeft > 0;
    });
    if (partsLeft) return;
    const std::int64_t end =
        call.now + std::max<std::int64_t>(1, call.tables.Setting("fomo_no_parts_refresh_secs").AsLong());
    const std::int64_t chosen = ChosenExpiry(call);
    if (end < PeriodEnd(call) && (chosen == 0 || end < chosen)) SetChosenExpiry(call, end);
}

void Send(Call& call) {
    Rotate(call);
    const std::int64_t chosen = ChosenExpiry(call);
    const std::int64_t expiry = chosen > 0 ? chosen : PeriodEnd(call);
    Json furniture = Json::Array(), cats = Json::Array();
    for (const Slot& slot : Slots(call)) {
        const Json& row = *slot.row;
        Json entry = Json::Object{{"fomo_id", row["slot_id"]},
                                  {"slot_index", slot.index},
                                  {"purchases_left", slot.purchasesLeft},
                                  {"cost_type", row["cost_type"]},
                                  {"slot_type", row["slot_type"]},
                                  {"reward", Json::Object{{"id", (*slot.entry)["bucket_id"]},
                                                          {"num", (*slot.entry)["bucket_num"]},
                                                          {"qty", slot.quantity}}}};
        (row["slot_type"].AsInt() == CatSlot ? cats : furniture).Append(std::move(entry));
    }
    call.reply["fomo"] = Json::Object{{"visual_expire_time_stamp", expiry},
                                      {"expire_time_stamp", expiry},
                                      {"furniture_slots", std::move(furniture)},
                                      {"cat_slots", std::move(cats)}};
}

/// The price of a slot: its item's cost row times the quantity, or the cat offer's cost row.
void Pay(Call& call, const Slot& slot, CostType costType) {
    if (costType == CostType::IVI) return Videos::Watched(call, "ivi_buy_fomo_slot");
    const bool soft = costType == CostType::Soft;
    const std::string column = soft ? "cost_id_sc" : "cost_id_pc";
    std::string costId;
    std::int64_t times = 1;
    if (const int itemId = (*slot.entry)["item_id"].AsInt(); itemId > 0) {
        costId = Inventory::Item(call, itemId)[column].AsString();
        times = slot.quantity;
    } else if (const Json* cat = call.tables.Find("cat_fomo", {{"custom_cat_id", (*slot.entry)["cat_custom_id"]}})) {
        costId = (*cat)[column].AsString();
    }
    const Json& cost = Rewards::CostRow(call, costId);
    Wallet::Spend(call, soft ? Currency::Soft : Currency::Premium, times * cost[soft ? "cost_sc" : "cost_pc"].AsLong());
}

void Buy(Call& call) {
    Rotate(call);
    const int index = call.arguments.Int("slot_index");
    const auto slots = Slots(call);
    const auto slot = std::ranges::find(slots, index, &Slot::index);
    if (slot == slots.end() || (*slot->row)["slot_type"].AsInt() != call.arguments.Int("slot_type")) {
        throw Refusal(GameError::FOMONoSlotWithIndex, "No such slot");
    }
    if (slot->purchasesLeft < 1) throw Refusal(GameError::FOMONoPurchasesLeft, "Sold out");
    if (Player::Level(call) < (*slot->row)["min_level"].AsInt()) {
        throw Refusal(GameError::FOMOBuySlotLevelTooLow, "The slot is locked");
    }
    Pay(call, *slot, static_cast<CostType>((*slot->row)["cost_type"].AsInt()));
    call.database.Execute(
        "UPDATE store_slots SET purchases_left = purchases_left - 1 WHERE user_id = ? AND slot_index = ?",
        {call.userId, index});
    if ((*slot->row)["slot_type"].AsInt() == FurnitureSlot) EndSetWithoutParts(call);

    Reward reward;
    if (const int itemId = (*slot->entry)["item_id"].AsInt(); itemId > 0) reward.items[itemId] = slot->quantity;
    reward.customCatId = (*slot->entry)["cat_custom_id"].AsString();
    Json received = Rewards::Grant(call, reward);
    // The whole record: the client loads "cat" over what it has.
    if (received.Contains("cat_id"))
        call.reply["cat"] = Cats::Describe(call, Cats::Get(call, received["cat_id"].AsInt()));
    call.reply["received_reward"] = std::move(received);
    Send(call);
}

/// "set_user_expire_time": the player's set ends then; "force_refresh": a new set now; "force_refresh_global_timer":
/// a new set now, which then ends with the rotation again.
void DebugSet(Call& call) {
    if (call.arguments.Has("set_user_expire_time")) {
        SetChosenExpiry(call, std::max<std::int64_t>(1, call.arguments.Long("set_user_expire_time")));
    } else if (call.arguments.Flag("force_refresh") || call.arguments.Flag("force_refresh_global_timer")) {
        call.database.Execute("DELETE FROM store_slots WHERE user_id = ?", {call.userId});
        if (call.arguments.Flag("force_refresh_global_timer")) SetChosenExpiry(call, 0);
    } else {
        throw BadArgument("Nothing to change");
    }
    Send(call);
}

}  // namespace

void AddLimitedSlotsService(Router& router) {
    router.Add("GET", "fomo", Send);
    router.Add("POST", "fomo", Buy);
    router.AddAdmin("POST", "debug_fomo", DebugSet);
}

}  // namespace Server
