#pragma once

#include "engine/scene/Component.h"
#include "game/model/items/ItemPtr.h"

/// The tags by which the player has narrowed the furniture on offer, and the props that carry them. The `FilterPopup`
/// sets it, and going back to the home screen clears it.
class FilterManager : public Component {
public:
    /// The one in the game context. Throws when there is none.
    static FilterManager& Current();

    /// In the order in which they were chosen.
    const std::vector<int>& SelectedTagIDs() const { return m_selectedTagIDs; }
    const std::vector<ItemPtr>& FilteredItems() const { return m_filteredItems; }
    /// How many props the filter found when it was applied.
    int FilteredItemsCount() const { return m_filteredItemsCount; }
    bool FiltersActive() const { return !m_filteredItems.empty(); }
    /// Everything passes while no filter is active.
    bool Passes(int propID) const;

    void SetSelectedTagIDs(std::vector<int> tagIDs) { m_selectedTagIDs = std::move(tagIDs); }
    void SetFilterItems(std::vector<ItemPtr> items) { m_filteredItems = std::move(items); }
    /// A count of 0 clears the filter.
    void SetFilterParameters(std::vector<ItemPtr> items, std::vector<int> tagIDs, int count);
    void ClearLists();

private:
    void OnCreate() override;

    std::vector<int> m_selectedTagIDs;
    std::vector<ItemPtr> m_filteredItems;
    int m_filteredItemsCount = 0;
};
