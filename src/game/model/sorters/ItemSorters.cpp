/*
 * Defines the orders in which items are listed. Small functions each read one fact about an item,
 * from its balancing row, the inventory, the filters or the active photo requirement, and
 * Ascending or Descending turns it into a sorter. Composites chain sorters, a later one deciding
 * only ties left by the earlier ones. False orders before true, so Descending puts the items that
 * pass a test first and Ascending puts them last. Facts are read while comparing, so the
 * inventory, filters and requirement must not change during a sort.
 */
#include "game/model/sorters/ItemSorters.h"

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/Affordability.h"
#include "game/model/items/IItemBadges.h"
#include "game/model/items/IPlacedProps.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"
#include "game/model/items/Obtainability.h"
#include "lib/core/collections/ListUtils.h"

using Balancing::ItemData;
using namespace SortBy;

namespace {

// Stands for "none": it goes to the end of an ascending order, and as a cost in parts it is out of
// reach.
constexpr int Last = std::numeric_limits<int>::max();

template <size_t Index>
int TypeAt(const ItemData& item) {
    // An item with two types has no third, so TypeAt<2> gives Last for it.
    return Index < item.ItemTypes.size() ? item.ItemTypes[Index] : Last;
}

template <int ItemType>
bool IsOfType(const ItemData& item) {
    return item.CheckItemIsOfType(ItemType);
}

size_t TagCount(const ItemData& item) {
    return item.CombinedTags.size();
}

bool IsOwned(const ItemData& item) {
    return InventoryManager::Current().GetItemQuantity(item.ID) > 0;
}

InventoryItemPtr RecordOf(const ItemData& item) {
    return InventoryManager::Current().GetInventoryItem(item.ID);
}

// An item without an inventory record gets -1, which puts it behind a level 0 item when levels
// descend.
int Level(const ItemData& item) {
    const auto record = RecordOf(item);
    return record ? record->Level() : -1;
}

// Ranks 0 without a record, 1 when the item can go up a level and 2 when it cannot. In ascending
// order, held items that are ready to level up thus precede those that are not.
int LevelUpRank(const ItemData& item) {
    const auto record = RecordOf(item);
    if (!record) return 0;
    return record->CanLevelUp() ? 1 : 2;
}

bool IsEquipped(const ItemData& item) {
    const auto home = AsInterface<IPlacedProps>(GameContext::Instance()->SanctuaryManager);
    return home && home->IsPropInUse(item.ID);
}

// With tags 3, 5 and 8 selected, an item that carries 5 and 8 counts 2.
auto SelectedTagCount(const ItemData& item) {
    return std::ranges::count_if(FilterManager::Current().SelectedTagIDs(),
                                 [&](int tag) { return ListUtils::ContainsValue(item.CombinedTags, tag); });
}

// Without active filters every item counts 0, so all tie and the next sorter in a composite
// decides.
auto ActiveTagCount(const ItemData& item) {
    return FilterManager::Current().FiltersActive() ? SelectedTagCount(item) : 0;
}

int TagPower(const ItemData& item) {
    const auto record = RecordOf(item);
    // The power is worked out by the inventory record, so an item without one scores 0.
    return record ? record->GetTagPowerForRequirement(IPhotoRequirements::Active().get()) : 0;
}

BlueprintBalancingData::RowPtr BlueprintOf(const ItemData& prop) {
    return BalancingManager::Get<BlueprintBalancingData>().GetDataFromPropID(prop.ID);
}

// Parts are blueprints, counted in the inventory under the blueprint's own id and not the prop's.
// A prop without a blueprint is logged on each call and counts as having 0.
int PartsOwned(const ItemData& prop) {
    if (const auto blueprint = BlueprintOf(prop)) {
        return InventoryManager::Current().GetItemQuantity(blueprint->BlueprintID);
    }
    Log::Error(LogID::INVENTORY, "Null blueprint data found for: {0} - {1}", prop.ID, prop.GetTranslatedName());
    return 0;
}

bool HasAnyParts(const ItemData& prop) {
    return PartsOwned(prop) > 0;
}

bool HasEnoughParts(const ItemData& prop) {
    const auto blueprint = BlueprintOf(prop);
    // At a cost of 5, five parts are enough and four are not. Without a blueprint the cost becomes
    // Last, which 0 parts cannot reach, so the answer is false.
    return PartsOwned(prop) >= (blueprint ? blueprint->ItemCostQuantity : Last);
}

// Ranks -1 when parts are held and the build can be paid for, 0 when parts are held but it cannot,
// and 1 without parts; sorted ascending.
int BuildRank(const ItemData& prop) {
    if (!HasAnyParts(prop)) return 1;
    // Holding parts implies that the blueprint row exists, so the test above has to come before
    // this dereference.
    return Utils::CanAffordCosts(BlueprintOf(prop)->CostID) ? -1 : 0;
}

bool IsBlueprintFindable(const ItemData& prop) {
    const auto blueprint = BlueprintOf(prop);
    return blueprint && Obtainability::IsObtainableOnMap(blueprint->BlueprintID, true);
}

bool IsBlueprintNew(const ItemData& prop) {
    const auto blueprint = BlueprintOf(prop);
    const auto badging = AsInterface<IItemBadges>(GameContext::Instance()->BadgingManager);
    // Without a blueprint or a badging manager, nothing counts as new.
    return blueprint && badging && !badging->HaveSeenItem(blueprint->BlueprintID);
}

// Finds the lowest OrderID among the nodes that give the blueprint, locked ones included: orders
// 12, 7 and 30 give 7. Node ids without a balancing row are skipped, and when no node is left the
// prop gets Last.
int FirstNodeOrder(const ItemData& prop) {
    const auto blueprint = BlueprintOf(prop);
    if (!blueprint) return Last;
    int first = Last;
    for (const std::string& nodeID : ItemManager::Current().GetItemNodes(blueprint->BlueprintID, false)) {
        const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(nodeID);
        if (node) first = std::min(first, node->OrderID);
    }
    return first;
}

int ComparePropStates(const ItemData& a, const ItemData& b) {
    // Once either prop is owned, only ownership counts: an owned one precedes an unowned one, and
    // two owned ones tie, whatever their parts, so that later sorters decide.
    if (IsOwned(a) || IsOwned(b)) return Descending<IsOwned>(a, b);
    // Two unowned props go by how near they are to being built: enough parts, then some parts,
    // then a blueprint on an unlocked node, then the earliest node.
    return Composite<ItemDataEnoughPartsToBuildSorter, ItemDataAnyPartsOwnedSorter, ItemDataBlueprintFindableSorter,
                     ItemDataUnlockNodeSorter>(a, b);
}

const ItemSorter CommonestFirst{Ascending<&ItemData::Rarity>};

}  // namespace

const ItemSorter ItemDataIDSorter{Ascending<&ItemData::ID>};
const ItemSorter ItemDataRaritySorter{Descending<&ItemData::Rarity>};
const ItemSorter ItemDataTagCountSorter{Descending<TagCount>};
const ItemSorter ItemDataCategorySorter{Ascending<TypeAt<0>>};
const ItemSorter ItemDataPropCollectionSorter{Ascending<TypeAt<2>>};
// Ascending on a test, so furniture goes last here, as props and blueprints do in the two sorters
// below.
const ItemSorter ItemDataNonFurnitureRelatedSorter{Ascending<IsOfType<ItemTypeID::Furniture>>};
const ItemSorter ItemDataPropSorter{Ascending<IsOfType<ItemTypeID::Prop>>};
const ItemSorter ItemDataBlueprintSorter{Ascending<IsOfType<ItemTypeID::Blueprint>>};

const ItemSorter ItemDataOwnedSorter{Descending<IsOwned>};
const ItemSorter ItemDataLevelSorter{Descending<Level>};
const ItemSorter ItemDataCanLevelSorter{Ascending<LevelUpRank>};
const ItemSorter ItemDataEquippedSorter{Descending<IsEquipped>};

const ItemSorter ItemDataTagSorter{Descending<SelectedTagCount>};
const ItemSorter ItemDataActiveTagCountSorter{Descending<ActiveTagCount>};
const ItemSorter ItemDataRequiredTagsScoreSorter{Descending<TagPower>};

const ItemSorter ItemDataEnoughPartsToBuildSorter{Descending<HasEnoughParts>};
const ItemSorter ItemDataAnyPartsOwnedSorter{Descending<HasAnyParts>};
const ItemSorter ItemDataBlueprintFindableSorter{Descending<IsBlueprintFindable>};
const ItemSorter ItemDataBlueprintNewSorter{Descending<IsBlueprintNew>};
const ItemSorter ItemDataBlueprintOwnedSorter{Ascending<BuildRank>};
const ItemSorter ItemDataUnlockNodeSorter{Ascending<FirstNodeOrder>};
const ItemSorter ItemDataPropStateSorter{ComparePropStates};

const ItemSorter ItemDataPropSelectUISorter{
    Composite<ItemDataEquippedSorter, ItemDataPropStateSorter, ItemDataRaritySorter, ItemDataTagCountSorter,
              ItemDataUnlockNodeSorter, ItemDataIDSorter>};
// Here the selected tags outrank rarity: between props of equal state, a common one with two of
// the tags precedes a rare one with a single tag.
const ItemSorter ItemDataPropSelectUIFilteredSorter{
    Composite<ItemDataEquippedSorter, ItemDataPropStateSorter, ItemDataActiveTagCountSorter, ItemDataRaritySorter,
              ItemDataUnlockNodeSorter, ItemDataIDSorter>};
const ItemSorter ItemDataPhotoCustomiseRaritySorter{
    Composite<ItemDataRaritySorter, ItemDataLevelSorter, ItemDataIDSorter>};
// The nested composite settles what is left by rarity, level and id.
const ItemSorter ItemDataPhotoCustomiseRequiredTagsSorter{
    Composite<ItemDataCanLevelSorter, ItemDataRequiredTagsScoreSorter, ItemDataPhotoCustomiseRaritySorter>};
// Owned items lead. Within each half, furniture, props and blueprints are moved behind the rest,
// and the first type number then groups what still ties.
const ItemSorter ItemDataInventoryUISorter{
    Composite<ItemDataOwnedSorter, ItemDataNonFurnitureRelatedSorter, ItemDataPropSorter, ItemDataBlueprintSorter,
              ItemDataCategorySorter, ItemDataIDSorter>};
// Unlike the other lists with a rarity step, this one starts with the lowest rarity within the
// owned and the unowned stickers.
const ItemSorter ItemDataStickerSorter{Composite<ItemDataOwnedSorter, CommonestFirst, ItemDataIDSorter>};
