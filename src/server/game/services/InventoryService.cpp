/*
 * Sells items for soft currency, raises props to a higher level for soft currency and blueprint
 * parts, and lets admins set or shift quantities. Selling and the admin updates share one rule: an
 * item that is placed in the layout must keep at least one copy.
 */
#include "engine/base/Strings.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Layout.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void Sell(Call& call) {
    const int itemId = call.ids[0];
    const int quantity = call.arguments.Int("quantity");
    const std::int64_t price = Inventory::Item(call, itemId)["sell_sc"].AsLong();
    const int held = Inventory::Quantity(call, itemId);
    if (quantity < 1) throw Refusal(GameError::SellNegative, "Not a quantity");
    if (held < 1) throw Refusal(GameError::SellDontOwn, "Not one of your items").Correcting(Inventory::SendAll);
    if (price < 0) throw Refusal(GameError::InvalidItemID, "Nobody buys this");
    // One copy is held back while the item is placed: of 3 held, 2 can be sold, or all 3 if none
    // is placed.
    if (quantity > held - (Layout::IsPlaced(call, itemId) ? 1 : 0)) {
        throw Refusal(GameError::SellTooMany, "Not that many to spare").Correcting(Inventory::SendAll);
    }
    Inventory::SetQuantity(call, itemId, held - quantity);
    Wallet::Add(call, Currency::Soft, price * quantity);
}

// The order of the checks decides which error the player sees: a prop at its last level is
// reported as such, whatever the target.
void CheckTargetLevel(Call& call, const Json& item, int level, int target) {
    const int maxLevel = call.tables.Get("item_tag_score", {{"item_rarity", item["rarity"]}})["max_level"].AsInt();
    if (level >= maxLevel) throw Refusal(GameError::ItemAtMaxLevel, "The prop is at its last level");
    if (target <= level) throw Refusal(GameError::TargetItemLevelNotFound, "The prop is already at that level");
    // The lower of two limits applies, the rarity's and the player's. If the rarity allows 10 and
    // the player's level allows 6, a prop at level 4 may go to 6 but not to 7.
    if (target > std::min(maxLevel, Player::LevelRow(call)["max_furniture_level"].AsInt())) {
        throw Refusal(GameError::ItemCannotExceedMaxLevel, "That level is not open yet");
    }
}

void LevelUp(Call& call) {
    const int itemId = call.ids[0];
    const int target = call.arguments.Int("level_up_target_level");
    const Json& item = Inventory::Item(call, itemId);
    if (Inventory::Quantity(call, itemId) < 1) throw Refusal(GameError::ItemNotOwned, "Not one of your items");
    const int level = Inventory::Level(call, itemId);
    if (level < 1) throw Refusal(GameError::ItemCannotLevel, "Only props have levels");
    CheckTargetLevel(call, item, level, target);

    const int blueprintId = call.tables.Get("blueprint", {{"prop_id", itemId}})["blueprint_id"].AsInt();
    // Each level passed is paid from its own row: going from 4 to 6 costs the rows of 5 and 6. The
    // level is written once, after the whole price has been spent.
    for (int next = level + 1; next <= target; ++next) {
        const Json& cost =
            call.tables.Get("furniture_level_costs", {{"rarity", item["rarity"]}, {"furniture_level", next}});
        Wallet::Spend(call, Currency::Soft, cost["sc_required"].AsInt());
        Inventory::Spend(call, {{blueprintId, cost["parts_required"].AsInt()}});
    }
    Inventory::SetLevel(call, itemId, target);
    Missions::Progress(call, Missions::Subtype::LevelFurniture);
}

enum class Quantities { Replace, Change };

// Replace counts from zero and Change from the quantity held: with 5 held, a value of 3 gives 3 or
// 8. Negative values are useful only in Change, where -2 leaves 3.
template <Quantities Mode>
void DebugUpdate(Call& call) {
    const Arguments items = call.arguments.Object("items");
    for (const auto& [key, value] : items.All()) {
        const int itemId = Strings::ParseInt(key).value_or(-1);
        const std::int64_t base = Mode == Quantities::Change ? Inventory::Quantity(call, itemId) : 0;
        const std::int64_t quantity = base + items.Int(key);
        if (quantity < (Layout::IsPlaced(call, itemId) ? 1 : 0)) throw BadArgument("Too few of item " + key);
        Inventory::SetQuantity(call, itemId, quantity);
    }
}

}  // namespace

void AddInventoryService(Router& router) {
    router.Add("DELETE", "inventory/{id}", Sell);
    router.Add("PATCH", "inventory/{id}", LevelUp);
    router.AddAdmin("POST", "debug_inventory", DebugUpdate<Quantities::Replace>);
    router.AddAdmin("PATCH", "debug_inventory", DebugUpdate<Quantities::Change>);
}

}  // namespace Server
