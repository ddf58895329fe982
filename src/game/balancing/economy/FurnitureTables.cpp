/*
 * Covers which blueprint makes which prop, which item types fit each furniture spot, and what each
 * furniture level costs by rarity. Blueprints are indexed both by their own ID and by prop, while
 * spots and level costs are searched row by row. A spot's type list is parsed when its row loads,
 * and fitting an item to a spot compares that list with the item's own types. The checks tie these
 * rows to the item, item type and cost tables.
 */
#include "game/balancing/economy/FurnitureTables.h"

#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/table/CellValues.h"
#include "game/balancing/table/Validation.h"

#include <algorithm>

using namespace Balancing;

void BlueprintData::Describe(Columns& columns) {
    columns.Number("blueprint_id", BlueprintID)
        .Number("prop_id", PropID)
        .Text("cost_id", CostID)
        .Number("item_cost_quantity", ItemCostQuantity);
}

void BlueprintData::Order(SortKey& key) const {
    // Sorting by prop first keeps the blueprints of one prop together.
    key.Versions(*this).Ascending(PropID).Ascending(BlueprintID);
}

BlueprintBalancingData::BlueprintBalancingData() : BalancingTable({"blueprint", "Blueprints"}) {}

void BlueprintBalancingData::Reindex() {
    m_byBlueprint.Build(Data(), &BlueprintData::BlueprintID);
    m_byProp.Build(Data(), &BlueprintData::PropID);
}

void BlueprintBalancingData::Validate(Validation& check) const {
    // Blueprints and props are both items, so one set of IDs serves both checks below.
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    const auto costs = check.Keys<CostsBalancingData>(&CostData::CostID);
    for (int index = 0; const auto& blueprint : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        row.Require(items.contains(blueprint->BlueprintID), "[Blueprint {0} {1} {2}] Blueprint Item not found: {3}",
                    blueprint->BlueprintID);
        row.Require(items.contains(blueprint->PropID), "[Blueprint {0} {1} {2}] Prop Item not found: {3}",
                    blueprint->PropID);
        row.Require(costs.contains(blueprint->CostID), "[Blueprint {0} {1} {2}] Cost not found: {3}",
                    blueprint->CostID);
    }
}

void FurnitureSpotData::Describe(Columns& columns) {
    columns.Number("customization_slot_id", ID)
        .Number("starting_prop_id", StartingPropID)
        .AnyText("itemtype_id", ItemtypeID);
}

void FurnitureSpotData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

void FurnitureSpotData::AfterLoad(const Json&) {
    // A spot without a type list is not an error; it just has no types and so accepts no item.
    if (ItemtypeID.empty()) {
        return;
    }
    // "3-7-12" becomes the types 3, 7 and 12.
    for (const auto& part : Strings::Split(ItemtypeID, '-')) {
        const auto type = Strings::ParseInt(part);
        if (!type) {
            Log::Error(LogID::BALANCING, "Furniture spot {0} has a malformed type list: {1}", ID, ItemtypeID);
            // One bad part voids the whole list: "3-x" drops the 3 as well, so the spot accepts
            // nothing rather than part of what was written.
            m_itemTypes.clear();
            return;
        }
        m_itemTypes.push_back(*type);
    }
}

// One shared type is enough. IDs are compared exactly, without looking at parent types, so an item
// fits only if its own list names a type of the spot. A null item fits nowhere.
bool FurnitureSpotData::IsItemValidForSpot(const ItemData* item) const {
    return item && std::ranges::find_first_of(item->ItemTypes, m_itemTypes) != item->ItemTypes.end();
}

FurnitureSpotsBalancingData::FurnitureSpotsBalancingData() : BalancingTable({"furniture_spot", "FurnitureSpots"}) {}

FurnitureSpotsBalancingData::RowPtr FurnitureSpotsBalancingData::GetSpot(int id) const {
    return FindFirst(&FurnitureSpotData::ID, id);
}

// An unknown spot gives no value, while a known spot without types gives an empty list; callers
// can tell the two apart.
std::optional<std::vector<int>> FurnitureSpotsBalancingData::GetSpaceAllowedTypes(int id) const {
    const auto spot = GetSpot(id);
    return spot ? std::optional(spot->GetItemTypes()) : std::nullopt;
}

FurnitureSpotsBalancingData::Rows FurnitureSpotsBalancingData::GetFurnitureSpotsForItem(const ItemData* item) const {
    return FindAll([&](const FurnitureSpotData& spot) { return spot.IsItemValidForSpot(item); });
}

void FurnitureSpotsBalancingData::Validate(Validation& check) const {
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    const auto types = check.Keys<ItemTypeBalancingData>(&ItemTypeData::ID);
    const auto& tree = check.Table<ItemTypeBalancingData>();
    for (int index = 0; const auto& spot : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        // The raw text is checked again because a malformed list has left GetItemTypes empty,
        // which alone would look like a spot without a room type.
        if (!spot->ItemtypeID.empty() &&
            row.Require(std::ranges::all_of(Strings::Split(spot->ItemtypeID, '-'), CellValues::IsID),
                        "[FurnitureSpots {0} {1} {2}] Malformed item types string. Must be of format 'X-Y-Z': {3}",
                        spot->ItemtypeID)) {
            bool hasRoomType = false;
            for (const int type : spot->GetItemTypes()) {
                // The && asks the tree only about types that exist. The |= still evaluates its
                // right side after a match, so each unknown type is reported even when an earlier
                // one was a room type.
                hasRoomType |=
                    row.Require(types.contains(type), "[FurnitureSpots {0} {1} {2}] Item Type not found: {3}", type) &&
                    tree.IsChildOfType(type, ItemTypeID::RoomItem);
            }
            // At least one type must descend from RoomItem; the others need only exist.
            row.Require(hasRoomType, "[FurnitureSpots {0} {1} {2}] Spot {3} allows no room item type: {4}", spot->ID,
                        spot->ItemtypeID);
        }
        // Zero or less means that the spot starts without a prop.
        row.Require(spot->StartingPropID <= 0 || items.contains(spot->StartingPropID),
                    "[FurnitureSpots {0} {1} {2}] Starting Prop not found: {3}", spot->StartingPropID);
    }
}

void FurnitureLevelCostsData::Describe(Columns& columns) {
    columns.Number("rarity", Rarity)
        .Number("furniture_level", FurnitureLevel)
        .Number("parts_required", PartsRequired)
        .Number("sc_required", SCRequired);
}

void FurnitureLevelCostsData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(Rarity).Ascending(FurnitureLevel);
}

FurnitureLevelCostsBalancingData::FurnitureLevelCostsBalancingData()
    : BalancingTable({"furniture_level_costs", "FurnitureLevelCosts"}) {}

FurnitureLevelCostsBalancingData::RowPtr FurnitureLevelCostsBalancingData::GetDataForRarityLevel(int rarity,
                                                                                                 int level) const {
    // Both values must match exactly; a missing level does not fall back to a lower one.
    return FindFirst([&](const auto& cost) { return cost.Rarity == rarity && cost.FurnitureLevel == level; });
}

void FurnitureLevelCostsBalancingData::Validate(Validation& check) const {
    std::set<std::pair<int, int>> seen;
    for (const auto& cost : check.Rows(*this)) {
        // The key has two parts, so messages here use four leading placeholders, where a single
        // key uses three.
        const auto row = check.Rules(cost->Rarity, cost->FurnitureLevel);
        // emplace reports false for a pair already in the set: if rarity 2, level 5 appears twice,
        // the first row passes and the second is reported.
        row.Require(seen.emplace(cost->Rarity, cost->FurnitureLevel).second,
                    "[FurnitureLevelCosts {0}-{1} {2} {3}] Rarity-FurnitureLevel pair must be unique");
        // Zero is allowed, so a level may need no parts or no soft currency.
        row.Require(cost->PartsRequired >= 0, "[FurnitureLevelCosts {0}-{1} {2} {3}] PartsRequired can't be negative");
        row.Require(cost->SCRequired >= 0, "[FurnitureLevelCosts {0}-{1} {2} {3}] SCRequired can't be negative");
    }
}
