/*
 * Keeps how many of each item a player has, and at which level, in the table items. Changes by Add
 * and Spend go through SetQuantity, and that and SetLevel end in Store, which writes the row and
 * the same entry in the reply, so the two stay in step. Costs and rewards arrive as text that
 * Unpack turns into quantities by item id.
 */
#include "server/game/rules/Inventory.h"

#include "engine/base/Strings.h"
#include "server/game/rules/Wallet.h"

namespace Server::Inventory {

namespace {

// Items of this type carry a level of 1 or more from SetQuantity; others are stored with -1.
constexpr int PropType = 102;

// A negative level means that the item has none, and the key is then left out.
Json Entry(int itemId, int quantity, int level) {
    Json entry = Json::Object{{"item_id", itemId}, {"quantity", quantity}};
    if (level >= 0) entry["item_level"] = level;
    return entry;
}

// An item that is used up stays, with quantity 0: the client forgets nothing that it is not told about.
void Store(Call& call, int itemId, int quantity, int level) {
    // Replaces the whole row, so a caller that changes just the quantity or the level must pass on
    // the other.
    call.database.Execute("INSERT OR REPLACE INTO items VALUES (?, ?, ?, ?)", {call.userId, itemId, quantity, level});
    PutEntry(call.reply["inventory_updated"]["items"], "item_id", Entry(itemId, quantity, level));
}

}  // namespace

// An id that occurs twice adds up: "1001:2-1005:1-1001:3" gives 5 of 1001 and 1 of 1005. An empty
// text is a valid list of nothing.
Items Unpack(std::string_view text) {
    Items items;
    if (text.empty()) return items;
    for (const auto& entry : Strings::Split(text, '-')) {
        const auto fields = Strings::Split(entry, ':');
        const auto itemId = Strings::ParseInt(fields[0]);
        // Fields past the quantity are ignored, as the client reads the same text.
        const auto quantity = fields.size() > 1 ? Strings::ParseInt(fields[1]) : std::nullopt;
        if (!itemId || !quantity) throw Refusal(GameError::BalancingDataError, "A malformed item list");
        items[*itemId] += *quantity;
    }
    return items;
}

const Json& Item(Call& call, int itemId) {
    const Json* item = call.tables.Find("item", {{"id", itemId}});
    if (!item) throw Refusal(GameError::InvalidItemID, "No such item");
    return *item;
}

int Quantity(Call& call, int itemId) {
    const auto row =
        call.database.QueryOne("SELECT quantity FROM items WHERE user_id = ? AND item_id = ?", {call.userId, itemId});
    return row ? row->front().Int() : 0;
}

std::set<int> Held(Call& call, const std::set<int>& itemIds) {
    std::set<int> held;
    // The bounds below dereference the first and last id, which an empty set does not have.
    if (itemIds.empty()) return held;
    // One walk along the player's items between the least and the greatest id asked for, where a look for each id
    // ran a statement of its own.
    for (const auto& row :
         call.database.Query("SELECT item_id FROM items WHERE user_id = ? AND item_id BETWEEN ? AND ? AND quantity > 0",
                             {call.userId, *itemIds.begin(), *itemIds.rbegin()})) {
        // The range also meets ids that were not asked for: a search for 3 and 9 may find 5, which
        // is dropped here.
        if (itemIds.contains(row[0].Int())) held.insert(row[0].Int());
    }
    return held;
}

int Level(Call& call, int itemId) {
    const auto row =
        call.database.QueryOne("SELECT level FROM items WHERE user_id = ? AND item_id = ?", {call.userId, itemId});
    return row ? row->front().Int() : -1;
}

// The cap comes before the narrowing to int. A prop keeps its level even at quantity 0, so one
// that comes back is not reset; a first one turns the missing level -1 into 1.
void SetQuantity(Call& call, int itemId, std::int64_t quantity) {
    const bool isProp = call.tables.IsItemOfType(Item(call, itemId), PropType);
    Store(call, itemId, static_cast<int>(std::min(quantity, MaxAmount)),
          isProp ? std::max(1, Level(call, itemId)) : -1);
}

// Reads the quantity back because Store overwrites it too. An item without a row gets one with
// quantity 0.
void SetLevel(Call& call, int itemId, int level) {
    Store(call, itemId, Quantity(call, itemId), level);
}

void Add(Call& call, const Items& items) {
    for (const auto& [itemId, quantity] : items) SetQuantity(call, itemId, Quantity(call, itemId) + quantity);
}

void Spend(Call& call, const Items& items, GameError shortfall) {
    for (const auto& [itemId, quantity] : items) {
        // A negative amount would otherwise raise the quantity, as it is subtracted from what is
        // held.
        if (quantity <= 0) continue;
        const int held = Quantity(call, itemId);
        if (held < quantity) throw Refusal(shortfall, "Not enough of an item").Correcting(SendAll);
        SetQuantity(call, itemId, held - quantity);
    }
}

void SendAll(Call& call) {
    Json::Array items;
    for (const auto& row : call.database.Query(
             "SELECT item_id, quantity, level FROM items WHERE user_id = ? ORDER BY item_id", {call.userId})) {
        items.push_back(Entry(row[0].Int(), row[1].Int(), row[2].Int()));
    }
    // The full list already holds this request's changes, so the partial one goes.
    call.reply.Remove("inventory_updated");
    call.reply["inventory"] = Json::Object{{"items", std::move(items)}};
}

}  // namespace Server::Inventory
