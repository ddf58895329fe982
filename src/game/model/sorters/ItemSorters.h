#pragma once

#include "game/model/items/ItemPtr.h"
#include "game/model/sorters/Sorter.h"

// The orders in which items are listed. Ids and types ascend; with everything else the best comes first.

using ItemSorter = Sorter<Balancing::ItemData>;

// By the item's row.
extern const ItemSorter ItemDataIDSorter;
extern const ItemSorter ItemDataRaritySorter;
extern const ItemSorter ItemDataTagCountSorter;
/// By its first type, and by its third.
extern const ItemSorter ItemDataCategorySorter;
extern const ItemSorter ItemDataPropCollectionSorter;
/// These put furniture, props and blueprints last.
extern const ItemSorter ItemDataNonFurnitureRelatedSorter;
extern const ItemSorter ItemDataPropSorter;
extern const ItemSorter ItemDataBlueprintSorter;

// By what the player has.
extern const ItemSorter ItemDataOwnedSorter;
extern const ItemSorter ItemDataLevelSorter;
/// Items without levels, then those that can level up now, then the rest.
extern const ItemSorter ItemDataCanLevelSorter;
/// Those that stand in a room.
extern const ItemSorter ItemDataEquippedSorter;

// By the tags that are wanted.
/// How many of the filter's tags the item carries; the second only while the filter is active.
extern const ItemSorter ItemDataTagSorter;
extern const ItemSorter ItemDataActiveTagCountSorter;
/// What the item is worth for the active photo requirement.
extern const ItemSorter ItemDataRequiredTagsScoreSorter;

// By how near a prop is to being built. A prop without a blueprint goes last.
extern const ItemSorter ItemDataEnoughPartsToBuildSorter;
extern const ItemSorter ItemDataAnyPartsOwnedSorter;
extern const ItemSorter ItemDataBlueprintFindableSorter;
extern const ItemSorter ItemDataBlueprintNewSorter;
/// Some parts and the rest of the cost, then some parts, then none.
extern const ItemSorter ItemDataBlueprintOwnedSorter;
/// By the first saga node that offers the blueprint.
extern const ItemSorter ItemDataUnlockNodeSorter;
/// Owned props, which are all equal, and then the others by parts and by where to find them.
extern const ItemSorter ItemDataPropStateSorter;

// The orders of the game's lists.
extern const ItemSorter ItemDataPropSelectUISorter;
extern const ItemSorter ItemDataPropSelectUIFilteredSorter;
extern const ItemSorter ItemDataPhotoCustomiseRaritySorter;
extern const ItemSorter ItemDataPhotoCustomiseRequiredTagsSorter;
extern const ItemSorter ItemDataInventoryUISorter;
extern const ItemSorter ItemDataStickerSorter;
