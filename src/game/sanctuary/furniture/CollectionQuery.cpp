/*
 * Builds the collection's list by taking the owned items, removing those that `MatchesFilter`
 * rejects and sorting the rest.
 */
#include "game/sanctuary/furniture/CollectionQuery.h"

#include "game/balancing/economy/ItemTables.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/sorters/ItemSorters.h"

namespace {

/// Blueprints are in the storage, and the other kinds are set aside for items that no list shows.
constexpr int ExcludedTypes[] = {ItemTypeID::Blueprint, 801, 802, 803, 804, 805, 806, 807, 808};

const ItemSorter& SorterFor(CollectionQuery::SortOptions option) {
    switch (option) {
        case CollectionQuery::SortOptions::Level: return ItemDataLevelSorter;
        case CollectionQuery::SortOptions::Rarity: return ItemDataRaritySorter;
        case CollectionQuery::SortOptions::LevelUp: return ItemDataCanLevelSorter;
        default: throw std::out_of_range("Items cannot be sorted by " + EnumName(option));
    }
}

}  // namespace

// An excluded type is rejected even if `Types` asks for it. The three choices must all be met, but
// one match within each is enough: with rarities 2 and 3 and tag 5 chosen, an item of rarity 3
// passes only if it has tag 5.
bool CollectionQuery::MatchesFilter(const Balancing::ItemData& item) const {
    const auto isOfType = [&](int type) { return item.CheckItemIsOfType(type); };
    const auto isWanted = [&](int tag) { return Tags.contains(tag); };
    return std::ranges::none_of(ExcludedTypes, isOfType) && (Rarities.empty() || Rarities.contains(item.Rarity)) &&
           (Types.empty() || std::ranges::any_of(Types, isOfType)) &&
           (Tags.empty() || std::ranges::any_of(item.CombinedTags, isWanted));
}

std::vector<ItemPtr> CollectionQuery::Run() const {
    std::vector<ItemPtr> items = InventoryManager::Current().GetOwnedItems(true);
    std::erase_if(items, [this](const ItemPtr& item) { return !MatchesFilter(*item); });
    const ItemSorter& sorter = SorterFor(Sort);
    std::ranges::sort(items, [&](const ItemPtr& a, const ItemPtr& b) {
        const int order = sorter.Compare(*a, *b);
        // Equal items fall back to their ID, because the sort is not stable and could otherwise
        // shuffle them between runs.
        return order != 0 ? order < 0 : a->ID < b->ID;
    });
    return items;
}
