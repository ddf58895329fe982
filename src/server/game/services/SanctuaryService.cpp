/*
 * Puts props into the player's spaces or takes them out, and builds props either from owned
 * blueprints or free from the starting furniture. The handlers hold no state: spaces go through
 * Layout, and ownership goes through Inventory.
 */
#include "engine/base/Strings.h"
#include "server/game/rules/Layout.h"
#include "server/game/rules/Rewards.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void SetPropInSpace(Call& call) {
    const int propId = call.arguments.Int("prop_id");
    // A prop_id of zero or below empties the space.
    if (propId > 0) {
        Layout::Place(call, call.ids[0], propId);
    } else {
        Layout::Clear(call, call.ids[0]);
    }
}

void BuildProp(Call& call) {
    const int blueprintId = call.arguments.Int("blueprint_id");
    const Json* found = call.tables.Find("blueprint", {{"blueprint_id", blueprintId}});
    if (!found) throw Refusal(GameError::InvalidBlueprintID, "No such blueprint");
    const Json& blueprint = *found;
    const int propId = blueprint["prop_id"].AsInt();
    if (Inventory::Quantity(call, propId) > 0) throw Refusal(GameError::InvalidPropCraft, "It is already built");
    // The blueprint is itself an inventory item, and its copies are also the price below. With a
    // cost of 10, holding 4 passes this check and fails in the spend.
    if (Inventory::Quantity(call, blueprintId) < 1) throw Refusal(GameError::BlueprintNotOwned, "No such plans");

    Inventory::Spend(call, {{blueprintId, blueprint["item_cost_quantity"].AsInt()}},
                     GameError::BlueprintNotEnoughShards);
    Rewards::Pay(call, blueprint["cost_id"].AsString());
    Inventory::SetQuantity(call, propId, 1);
}

/// The tutorial's build is free, so it makes only starting furniture, and only what the player has never had.
void BuildStartingProp(Call& call) {
    const int propId = call.arguments.Int("prop_id");
    const auto offered = Strings::Split(call.tables.Setting("starting_furniture").AsString(), '-');
    if (std::ranges::count(offered, std::to_string(propId)) == 0) {
        throw Refusal(GameError::InvalidPropCraft, "Not starting furniture");
    }
    // The level, not the quantity, tells whether the player ever had the prop. One with level 1
    // and quantity 0 keeps its 0.
    const bool hasHadIt = Inventory::Level(call, propId) > 0;
    Inventory::SetQuantity(call, propId, hasHadIt ? Inventory::Quantity(call, propId) : 1);
}

}  // namespace

void AddSanctuaryService(Router& router) {
    router.Add("POST", "sanctuary/prop_space/{id}", SetPropInSpace);
    router.Add("POST", "sanctuary/prop/build", BuildProp);
    router.Add("POST", "sanctuary/prop/nuf_build", BuildStartingProp);
}

}  // namespace Server
