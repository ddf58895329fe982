/*
 * Keeps the current furniture filter and tells whether a prop passes it, reached through the
 * `GameContext`, where it registers itself on creation.
 */
#include "game/model/filter/FilterManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/economy/ItemTables.h"

VELMORA_TYPE(FilterManager)

FilterManager& FilterManager::Current() {
    return *GameContext::Instance()->FilterManager;
}

void FilterManager::OnCreate() {
    GameContext::Instance()->FilterManager = this;
}

// With props 3 and 8 in the filtered list, 8 passes and 5 does not. The list is searched from end
// to end on each call.
bool FilterManager::Passes(int propID) const {
    return !FiltersActive() || std::ranges::count(m_filteredItems, propID, &Balancing::ItemData::ID) > 0;
}

void FilterManager::SetFilterParameters(std::vector<ItemPtr> items, std::vector<int> tagIDs, int count) {
    if (count == 0) return ClearLists();
    m_filteredItems = std::move(items);
    m_selectedTagIDs = std::move(tagIDs);
    m_filteredItemsCount = count;
}

void FilterManager::ClearLists() {
    m_selectedTagIDs.clear();
    m_filteredItems.clear();
    m_filteredItemsCount = 0;
}
