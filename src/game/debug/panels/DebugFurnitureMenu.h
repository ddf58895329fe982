#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"
#include "game/model/items/ItemPtr.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class DebugFurnitureMenu;
class FilterTag;
class FilterTagGroup;
class FilterTagGroup_PropSpaces;
class ItemComposite;
class SanctuaryPropSpace;

namespace Ombrel::UI {
class ScrollGrid;
}

/// A cell of the furniture grid: a press marks the item to be given, or taken away when held. A placed prop ignores it.
class PropDisplayDebug : public ScrollGridObject {
public:
    using FurnitureMenuCallback = std::function<void(int itemID, int count, bool marked)>;

    static void Describe(Type<PropDisplayDebug>& type);

    void InitItem(FurnitureMenuCallback callback, Handle<DebugFurnitureMenu> furniture);
    void SetItemData(ItemPtr item, int itemID);
    void DisplayItem();
    void ButtonPressed();

private:
    void ShowMarks();

    Handle<ItemComposite> m_itemComposite;
    Handle<SceneObject> m_checkMark, m_crossMark, m_locked;
    ItemPtr m_displayPropData;
    int m_itemID = -1;
    bool m_Selected = false, m_isOwned = false, m_isEquipped = false, m_initted = false;
    Handle<DebugFurnitureMenu> m_furnitureInst;
    FurnitureMenuCallback m_callback;
};

/// The furniture page: every item that fits a furniture space, in a grid filtered by ownership and by what the map
/// offers; marked items are given or taken away on the server, through the admin inventory.
class DebugFurnitureMenu : public DebugPage, public IScrollGridProvider {
public:
    struct furnitureContainer {
        ItemPtr MyPropData;
        int PropID = -1;
        int placeID = 0;
    };

    static void Describe(Type<DebugFurnitureMenu>& type);

    /// The item carries the chosen tags: with `filterType` 0 any of them, with 1 all of them.
    static bool ObjectInFilter(const Balancing::ItemData& item, const std::vector<int>& tags, int filterType);
    /// The item fits the chosen spaces, given by what fits each: any of them, or all of them.
    static bool ObjectInPropFilter(const Balancing::ItemData& item,
                                   const std::vector<const std::vector<ItemPtr>*>& spaces, int filterType);
    /// Every entry with neither filter on; else those that pass one active filter (0) or every one (1); none for any
    /// other type.
    static bool PassesFilters(const Balancing::ItemData& item, const std::vector<int>& tags,
                              const std::vector<const std::vector<ItemPtr>*>& spaces, int filterType);

    void TagSelected(FilterTag& chip);
    void PropSpaceSelected(FilterTag& chip);
    void FilterTypeChanged(int filterType);
    void OnOwnedToggleChanged(bool value);
    void OnUnOwnedToggleChanged(bool value);
    void OnlyShowObtainablePopup(bool value);
    void AddButtonPressed();
    void ToggleButtonPressed(bool value);
    void _ValidFurnitureButton();
    void InventoryChanged(int itemID, int count, bool marked);
    bool CurrentlyHasItem(int itemID) const;
    bool ItemMarkedEdit(int itemID) const;
    void RefreshDisplayItems();

    const std::vector<furnitureContainer>& DisplayedItems() const { return m_displayedItems; }
    const std::map<int, int>& PendingChanges() const { return m_currentItemQuantities; }

    int ScrollGridObjectCount() override { return static_cast<int>(m_displayedItems.size()); }
    Handle<ScrollGridObject> ScrollGridTemplate(int) override { return m_template; }
    void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void LoadInItems();
    void InitFilters();
    void InitSpaceProps();
    bool IsObtainable(const furnitureContainer& entry) const;
    Routine UpdateInventory();

    Handle<Ombrel::UI::ScrollGrid> m_scrollGrid;
    Handle<PropDisplayDebug> m_template;
    Handle<SceneObject> m_filterContent;
    std::vector<int> m_tagGroupingIDS;
    std::vector<Handle<FilterTagGroup>> m_allFilterGroup;
    Handle<FilterTagGroup_PropSpaces> m_propSpaceFilter;
    int m_filterType = 0;
    std::vector<int> m_filteredTags;
    std::vector<Handle<SanctuaryPropSpace>> m_validPropSpaces;
    bool m_showOwnedItems = true, m_showUnOwnedItems = true, m_showObtainableItems = false;
    std::vector<std::pair<Handle<SanctuaryPropSpace>, std::vector<ItemPtr>>> m_propSpaceList;
    std::vector<ItemPtr> m_allItems;
    std::vector<furnitureContainer> m_itemIndexes, m_displayedItems;
    std::map<int, int> m_currentItemQuantities;
    std::map<int, bool> m_itemMarkedChange;
    bool m_loaded = false;
};
