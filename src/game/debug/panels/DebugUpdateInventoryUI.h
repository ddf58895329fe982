#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"
#include "game/model/items/ItemPtr.h"

class Button;
class Dropdown;
class InputField;
class InventoryManager;
class Toggle;

/// The inventory page: every item of the game with the player's quantity, filtered, and new quantities prepared by
/// hand or by a preset, then set on the server.
class DebugUpdateInventoryUI : public DebugPage {
public:
    /// What the list shows, read each time it is rebuilt.
    struct Filters {
        bool Props = true;
        bool Blueprints = true;
        bool OwnedOnly = false;
        /// Only items that carry a tag chosen in the game's own filter.
        bool ApplyFilters = false;
        /// A room other than "All" is chosen.
        bool RoomChosen = false;
    };

    static void Describe(Type<DebugUpdateInventoryUI>& type);

    /// The items of `sorted` that the filters let through, in order.
    static std::vector<ItemPtr> FilterItems(const std::vector<ItemPtr>& sorted, const std::map<int, int>& prepared,
                                            const Filters& filters, const std::vector<int>& selectedTagIDs);
    /// The item's translated name, with " Blueprint" after a blueprint's.
    static std::string GetLocalisedName(const Balancing::ItemData& item);
    /// "(id) name (analytics name) - quantity".
    static std::string OptionText(const Balancing::ItemData& item, int quantity);

    void RefreshUI();
    void RefreshItems();
    void RefreshItemQuantities();
    void RefreshItemDropdown();
    void OnItemDataChanged(int index);
    void OnRoomTypeChanged(int index);
    /// The filters changed.
    void OnFilterChanged(bool) { RefreshItemDropdown(); }
    /// Never below 0.
    void IncrementCurrentItemAmount(int step);
    void SetDirty(bool dirty);
    /// Sets the prepared quantities that differ from the held ones on the server.
    void UpdateOnClick();
    void MaxBlueprints();
    void MaxBlueprintsAtLevel();
    void MaxFurnitureAtLevel();
    /// Recorded, and read by nothing.
    void ConfirmLongProcess(bool confirmed) { m_longProcessConfirmed = confirmed; }
    // These do nothing.
    void _InstantHeapsOnClick() {}
    void ClearAll() {}

    const std::vector<ItemPtr>& FilteredItems() const { return m_filteredItems; }
    int PreparedQuantity(int itemID) const;
    /// The items whose prepared quantity differs from the held one.
    std::map<int, int> Changes() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InstantiateRoomsDropdown();
    void ShowChosenQuantity();
    /// Whether an unlocked saga node offers the item.
    static bool OfferedAtUnlockedNode(int itemID);
    Routine UpdateRoutine(std::map<int, int> changes);

    Handle<Dropdown> m_itemDropdown, m_roomsDropdown;
    Handle<InputField> m_itemAmountInputField;
    Handle<Button> m_updateItemButton;
    Handle<Toggle> m_propsToggle, m_blueprintsToggle, m_ownedOnlyToggle, m_applyFiltersToggle;
    Handle<SceneObject> m_warningPopup, m_loadingBarPopup;

    std::vector<ItemPtr> m_allItems;
    std::vector<ItemPtr> m_filteredItems;
    std::map<int, int> m_currentItemQuantities;
    std::vector<int> m_cachedIndexToRoomID;
    int m_cachedItemDropdownIndex = 0;
    int m_cachedRoomDropdownIndex = 0;
    RoutineHandle m_updateRoutine;
    Handle<InventoryManager> m_inventoryManager;
    bool m_subscribed = false;
    bool m_longProcessConfirmed = false;
};
