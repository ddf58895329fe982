/*
 * Loads and checks the item catalogue and the item type tree, and answers what kind of thing an
 * item is. Items carry type IDs, each type row names its parent, and every "is it of this type"
 * question ends in WalkUp, which climbs those parents. The methods of ItemData take the other
 * tables from the balancing data in use, while validation works on the tables handed to it, which
 * is why the type test also exists as a static method over a map. The display order of the
 * catalogue is worked out only when somebody reads it.
 */
#include "game/balancing/economy/ItemTables.h"

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTagTables.h"
#include "game/balancing/table/CellValues.h"
#include "game/balancing/table/Validation.h"
#include "lib/text/localisation/LocalisationManager.h"

#include <algorithm>

using namespace Balancing;
using Ombrel::Localisation::LocalisationManager;

namespace {

/// Walks from `type` towards its root until `isGoal` accepts a type. `find` gives the row of a type, or none.
/// A tree of `typeCount` rows has no longer path, so the count ends a walk that has entered a cycle.
bool WalkUp(int type, size_t typeCount, const auto& find, const auto& isGoal) {
    // The bound is inclusive, so the starting type is tested even when there are no rows, and a
    // path through all rows still has a step left for a parent that has no row. With two rows that
    // name each other, 5 and 6, the walk tests 5, 6, 5 and gives up.
    for (size_t step = 0; step <= typeCount; ++step) {
        // The test comes before the row lookup, so a type matches itself even if the table doesn't
        // know it.
        if (isGoal(type)) {
            return true;
        }
        const auto row = find(type);
        // An unknown type ends the walk just as a root does: nothing above it can be reached.
        if (!row || row->ParentID == -1) {
            return false;
        }
        type = row->ParentID;
    }
    return false;
}

/// What the item rules look things up in.
struct ItemReferences {
    // Gathers the keys once for the whole validation, so that checking an item takes only set and
    // map lookups.
    explicit ItemReferences(const Validation& check)
        : blueprints(check.Keys<BlueprintBalancingData>(&BlueprintData::BlueprintID)),
          props(check.Keys<BlueprintBalancingData>(&BlueprintData::PropID)),
          costs(check.Keys<CostsBalancingData>(&CostData::CostID)),
          qualities(check.Keys<ItemTagQualityBalancingData>(&ItemTagQualityData::ID)),
          types(check.ByKey<ItemTypeBalancingData>(&ItemTypeData::ID)) {}

    std::set<int> blueprints;
    std::set<int> props;
    std::set<std::string> costs;
    std::set<int> qualities;
    // Whole rows rather than IDs, because the type test has to follow ParentID.
    std::map<int, std::shared_ptr<const ItemTypeData>> types;
};

using ItemRules = RowRules<int>;

// Covers types that descend from Blueprint or Prop as well as those two themselves. A blueprint
// item must appear as a BlueprintID and a prop as a PropID. The test runs per type, so an item
// with two prop types and no blueprint row is reported twice.
void CheckBlueprintLinks(const ItemData& item, const ItemReferences& known, const ItemRules& byID) {
    for (const int type : item.ItemTypes) {
        if (ItemBalancingData::IsItemOfType(type, ItemTypeID::Blueprint, known.types)) {
            byID.Require(known.blueprints.contains(item.ID),
                         "[Item {0} {1} {2}] Couldn't find blueprint for blueprint item: ({0}) {3}", item.ANXName);
        } else if (ItemBalancingData::IsItemOfType(type, ItemTypeID::Prop, known.types)) {
            byID.Require(known.props.contains(item.ID),
                         "[Item {0} {1} {2}] Couldn't find blueprint for prop: ({0}) {3}", item.ANXName);
        }
    }
}

// GetTagQuality pairs tags and qualities by position, so the two lists must be equally long. Three
// tags with two qualities are reported as "3 != 2". Each quality must also be a known ID, and the
// theme lists obey the same rules.
void CheckQualities(const ItemData& item, const ItemReferences& known, const ItemRules& byID) {
    byID.Require(item.ItemTags.size() == item.TagQualities.size(),
                 "[Item {0} {1} {2}] Mismatch between Tag and Quality counts: {3} != {4}", item.ItemTags.size(),
                 item.TagQualities.size());
    for (const int quality : item.TagQualities) {
        byID.Require(known.qualities.contains(quality), "[Item {0} {1} {2}] Item quality not found: {3}", quality);
    }
    byID.Require(item.ItemThemeTags.size() == item.ThemeTagQualities.size(),
                 "[Item {0} {1} {2}] Mismatch between Theme Tag and Theme Quality counts: {3} != {4}",
                 item.ItemThemeTags.size(), item.ThemeTagQualities.size());
    for (const int quality : item.ThemeTagQualities) {
        byID.Require(known.qualities.contains(quality), "[Item {0} {1} {2}] Theme tag quality not found: {3}", quality);
    }
}

}  // namespace

void ItemData::Describe(Columns& columns) {
    // All five list columns share this parser, so tags and qualities treat a bad entry alike and
    // stay aligned.
    const auto ids = [this](const Json* value) { return LoadItemTypeFromData(value); };
    columns.Number("id", ID)
        .Text("anx_name", ANXName)
        .Number("rarity", Rarity)
        .Number("sell_sc", SellSC, -1)
        .Number("quickbuy_pc", QuickBuyPC)
        .List("types", ItemTypes, ids)
        .List("tags", ItemTags, ids)
        .List("tag_qualities", TagQualities, ids)
        .List("theme_tags", ItemThemeTags, ids)
        .List("theme_tag_qualities", ThemeTagQualities, ids)
        .Text("tag_quality_distribution", ItemTagQualityDistribution)
        .Text("cost_id_sc", CostIdSC)
        .Text("cost_id_pc", CostIdPC);
}

void ItemData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

void ItemData::AfterLoad(const Json&) {
    // Assigned rather than appended, so loading the row again can't double the tags. Tags 5 and 6
    // with theme tag 9 give 5, 6, 9.
    CombinedTags = ItemTags;
    CombinedTags.insert(CombinedTags.end(), ItemThemeTags.begin(), ItemThemeTags.end());
}

std::vector<int> ItemData::LoadItemTypeFromData(const Json* value) const {
    // Tags and their qualities pair up by position, so a bad entry becomes 0 instead of being dropped.
    return CellValues::IntList(value, [this](std::string_view part, std::string_view whole) {
        Log::Error(LogID::BALANCING, "Item {1}: Unable to parse {0} to int, full data {2}", part, ID, whole);
        return 0;
    });
}

bool ItemData::CheckItemIsOfType(int type) const {
    return CheckItemIsOfType(type, BalancingData::InUse().Get<ItemTypeBalancingData>());
}

bool ItemData::CheckItemIsOfType(int type, const ItemTypeBalancingData& itemTypes) const {
    return std::ranges::any_of(ItemTypes, [&](int own) { return itemTypes.IsChildOfType(own, type); });
}

// Looks through the normal tags first and then the theme tags, and the first match decides. With
// tags 5 and 6 but only one quality, tag 6 sits at position 1, past the end of the qualities, and
// gives -1 without a look at the theme tags.
int ItemData::GetTagQuality(int tagID) const {
    for (const auto& [tags, qualities] : {std::pair{&ItemTags, &TagQualities}, {&ItemThemeTags, &ThemeTagQualities}}) {
        const auto position = static_cast<size_t>(std::ranges::find(*tags, tagID) - tags->begin());
        if (position < tags->size()) {
            return position < qualities->size() ? (*qualities)[position] : -1;
        }
    }
    return -1;
}

std::string ItemData::GetTranslatedNameKey() const {
    return fmt::format("items.name_{0}", ID);
}

std::string ItemData::GetTranslatedName() const {
    return LocalisationManager::Instance()->Translate(GetTranslatedNameKey());
}

// An item outside the Furniture branch gets null without a table lookup, so the Blueprint and Prop
// types must lie below Furniture in the tree for this to find anything. The same ID is looked up
// as a blueprint or as a prop depending on the item's type.
std::shared_ptr<const BlueprintData> ItemData::GetBlueprintData() const {
    if (!CheckItemIsOfType(ItemTypeID::Furniture)) {
        return nullptr;
    }
    const auto& blueprints = BalancingData::InUse().Get<BlueprintBalancingData>();
    return CheckItemIsOfType(ItemTypeID::Blueprint) ? blueprints.GetDataFromBlueprintID(ID)
                                                    : blueprints.GetDataFromPropID(ID);
}

std::optional<PropAndBlueprint> ItemData::GetPropAndBlueprintData() const {
    if (!CheckItemIsOfType(ItemTypeID::Furniture)) {
        return std::nullopt;
    }
    const auto blueprint = GetBlueprintData();
    // A blueprint item 900 that builds prop 450 asks the prop database for 450. A prop's own row
    // names the prop itself, so the result is the same with or without that row.
    return PropAndBlueprint{::Data::PropDatabase::Instance()->GetPropByID(blueprint ? blueprint->PropID : ID),
                            blueprint};
}

ItemBalancingData::ItemBalancingData() : BalancingTable({"item", "Items"}) {}

ItemBalancingData::Rows ItemBalancingData::GetItemsOfType(int itemType) const {
    // Fetched once here and handed to each item, instead of once per item by the shorter overload.
    const auto& itemTypes = BalancingData::InUse().Get<ItemTypeBalancingData>();
    return FindAll([&](const ItemData& item) { return item.CheckItemIsOfType(itemType, itemTypes); });
}

// Without a tree the one in use applies; a caller can pass another to ask about tables that aren't
// in use. The result is sorted, and an ID shared by several rows appears once.
std::set<int> ItemBalancingData::GetItemIDsOfType(int itemType, const ItemTypeBalancingData* itemTypes) const {
    const auto& tree = itemTypes ? *itemTypes : BalancingData::InUse().Get<ItemTypeBalancingData>();
    std::set<int> ids;
    for (const auto& item : Data()) {
        if (item->CheckItemIsOfType(itemType, tree)) {
            ids.insert(item->ID);
        }
    }
    return ids;
}

// Gives the same answer as IsChildOfType but needs only a map of rows, which lets validation ask
// before any table is in use.
bool ItemBalancingData::IsItemOfType(int itemType, int targetType,
                                     const std::map<int, std::shared_ptr<const ItemTypeData>>& types) {
    const auto find = [&](int type) {
        const auto row = types.find(type);
        return row == types.end() ? nullptr : row->second;
    };
    return WalkUp(itemType, types.size(), find, [&](int type) { return type == targetType; });
}

const ItemBalancingData::Rows& ItemBalancingData::ItemsSortedForUI() const {
    // Taking the pending order out also clears it, so later calls return the sorted list as it is
    // until SortUIList supplies a new order. Whatever the order had captured is released after the
    // sort. Before the first SortUIList the list is empty.
    if (const UIOrder before = std::exchange(m_pendingUIOrder, {})) {
        m_itemsSortedForUI = Data();
        // Stable, so items that the order treats as equal keep their order from the table.
        std::ranges::stable_sort(m_itemsSortedForUI, [&](const RowPtr& a, const RowPtr& b) { return before(*a, *b); });
    }
    return m_itemsSortedForUI;
}

void ItemBalancingData::Reindex() {
    // GetItemFromID reads this index and not the rows, so it has to be built from the current
    // ones.
    m_byID.Build(Data(), &ItemData::ID);
}

void ItemBalancingData::Validate(Validation& check) const {
    const ItemReferences known(check);
    for (int index = 0; const auto& item : check.Rows(*this)) {
        // Two sets of rules serve the same item: one labels its messages with the row's position,
        // the other with the item ID.
        const auto byIndex = check.Rules(index++);
        const ItemRules byID = check.Rules(item->ID);

        byIndex.Advise(!item->ANXName.empty(), "[Item {0} {1} {2}] Item missing ANXName");
        for (const int type : item->ItemTypes) {
            byIndex.Require(known.types.contains(type), "[Item {0} {1} {2}] ItemType not found: {3}", type);
            // Tests for the Blueprint type itself only. CheckBlueprintLinks also accepts its
            // descendants, so an item with exactly this type and no blueprint row gets a message
            // from both.
            byIndex.Require(type != ItemTypeID::Blueprint || known.blueprints.contains(item->ID),
                            "[Item {0} {1} {2}, {3}: {4}] Has blueprint Type, but no blueprint data found", item->ID,
                            item->ANXName);
        }
        CheckBlueprintLinks(*item, known, byID);
        byIndex.Require(
            item->CostIdPC.empty() || known.costs.contains(item->CostIdPC),
            "[Item {0} {1} {2}, {3}: {4}] Has a CostIdPC that does not exist in the cost balancing data: {5}", item->ID,
            item->ANXName, item->CostIdPC);
        byIndex.Require(
            item->CostIdSC.empty() || known.costs.contains(item->CostIdSC),
            "[Item {0} {1} {2}, {3}: {4}] Has a CostIdSC that does not exist inthe cost balancing data: {5}", item->ID,
            item->ANXName, item->CostIdSC);
        for (const int tag : item->ItemTags) {
            // Tags are item types too, so they are looked up among the types. An entry that
            // couldn't be read arrives here as 0 and is reported unless a type 0 exists.
            byID.Require(known.types.contains(tag), "[Item {0} {1} {2}] Item Tag not found: {3}", tag);
        }
        // Items for clients before 1.12.0 are exempt from the quality rules; 1.12.0 itself is not.
        // Comparing parsed versions matters, since as text "1.9.0" would sort after "1.12.0".
        if (Version::Parse(item->MinClientVersion) >= Version(1, 12, 0)) {
            CheckQualities(*item, known, byID);
        }
    }
}

void ItemTypeData::Describe(Columns& columns) {
    columns.Number("id", ID).Text("name", Name).Number("parent_id", ParentID);
}

void ItemTypeData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

ItemTypeBalancingData::ItemTypeBalancingData() : BalancingTable({"item_type", "ItemTypes", ABTesting::No}) {}

// If type 12 has parent 10, and 10 is a root, then (12, 10) is true and (10, 12) is false. The
// number of rows limits the walk.
bool ItemTypeBalancingData::IsChildOfType(int childType, int parentType) const {
    const auto find = [this](int type) { return m_byID.Find(type); };
    return WalkUp(childType, Data().size(), find, [&](int type) { return type == parentType; });
}

ItemTypeBalancingData::RowPtr ItemTypeBalancingData::GetItemTypeFromName(std::string_view name) const {
    return FindFirst(&ItemTypeData::Name, name);
}

ItemTypeBalancingData::Rows ItemTypeBalancingData::GetItemTypesWithParent(int targetID) const {
    // Roots store -1 as their parent, so asking for the children of -1 would list them. The test
    // keeps out that case and 0.
    return targetID > 0 ? GetAllTagsOfType(targetID) : Rows();
}

ItemTypeBalancingData::Rows ItemTypeBalancingData::GetAllTagsOfType(int parentTypeID) const {
    // Direct children only; deeper descendants are not followed.
    return FindAll(&ItemTypeData::ParentID, parentTypeID);
}

ItemTypeBalancingData::Rows ItemTypeBalancingData::GetAllTags() const {
    // A tag sits exactly two levels below TagRoot, so the test is on the parent's parent. The
    // categories themselves don't qualify, and a root drops out because its parent has no row.
    return FindAll([this](const ItemTypeData& type) {
        const auto category = m_byID.Find(type.ParentID);
        return category && category->ParentID == ItemTypeID::TagRoot;
    });
}

void ItemTypeBalancingData::Reindex() {
    // The type walk and GetAllTags both find parents through this index. A row missing from it
    // would end a walk early and cut its descendants off from the types above.
    m_byID.Build(Data(), &ItemTypeData::ID);
}

void ItemTypeBalancingData::Validate(Validation& check) const {
    const auto ids = check.Keys<ItemTypeBalancingData>(&ItemTypeData::ID);
    for (int index = 0; const auto& type : check.Rows(*this)) {
        // A parent that doesn't exist would make the type behave like a root, and its items would
        // no longer count as members of any higher type.
        check.Rules(index++).Require(type->ParentID == -1 || ids.contains(type->ParentID),
                                     "[ItemType {0} {1} {2}] Parent item type not found: {3}", type->ParentID);
    }
}
