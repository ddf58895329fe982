#pragma once

#include <set>

#include "game/hud/controls/SortOptionComponent.h"
#include "game/model/items/ItemPtr.h"

/// Which of the player's items the collection lists, and in what order. An empty choice lets everything through.
struct CollectionQuery {
    using SortOptions = SortOptionComponent::SortOptions;

    bool MatchesFilter(const Balancing::ItemData& item) const;
    /// Throws std::out_of_range for the sort option `New`.
    std::vector<ItemPtr> Run() const;

    SortOptions Sort = SortOptions::Level;
    std::set<int> Tags;
    std::set<int> Types;
    std::set<int> Rarities;
};
