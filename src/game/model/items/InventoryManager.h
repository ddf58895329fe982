#pragma once

#include <unordered_map>

#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/balancing/economy/PackedItems.h"
#include "game/model/items/InventoryItemData.h"
#include "lib/core/async/AsyncOperation.h"

class CurrencyUISettings;
class ItemUISettings;

namespace Balancing {
struct BlueprintData;
}

/// The currencies that are held as items. Each value is the item's id.
enum class ItemCurrency { None = -1, EventEnergy = 4001 };
VELMORA_ENUM(ItemCurrency, None, EventEnergy)

/// The player's items, as the game server reports them. An item that has run out stays on record, with quantity 0.
class InventoryManager : public Component {
public:
    using BlueprintPtr = std::shared_ptr<const Balancing::BlueprintData>;
    using LevelMap = std::unordered_map<int, std::shared_ptr<InventoryItemData>>;

    static void Describe(Type<InventoryManager>& type);

    /// The one in the game context. Throws when there is none.
    static InventoryManager& Current();

    int GetItemQuantity(int itemID) const;
    int GetItemQuantity(ItemCurrency currency) const { return GetItemQuantity(static_cast<int>(currency)); }
    /// Null for an item without levels.
    InventoryItemPtr GetInventoryItem(int itemID) const;
    const LevelMap& LevelledItems() const { return m_itemLevels; }
    int GetTotalQuantity() const;
    /// In the table's order. `excludeNone` leaves out what has run out.
    std::vector<ItemPtr> GetOwnedItems(bool excludeNone) const;
    bool HasItemOfType(int itemType) const { return !GetItemsOfType(itemType).empty(); }
    /// What the player has any of, in the order in which it arrived.
    std::vector<ItemQuantity> GetItemsOfType(int itemType) const;

    bool HasEverHadBlueprint() const { return m_hasEverHadBlueprint; }
    bool HasEverHadBreedingModifier() const { return m_hasEverHadBreedingModifier; }

    /// Whether the item is a blueprint of a prop that the player lacks, and there are enough of it.
    bool CanBuildBlueprint(int itemID, int ownedQuantity, bool ignoreCurrencyCosts) const;
    /// These two ignore what a build costs in currency.
    std::vector<int> GetBuildableBlueprints() const;
    /// By furniture spot id, and only those that pass the tag filter.
    std::map<int, std::vector<BlueprintPtr>> GetBuildableFilteredBlueprintsPerSlot() const;

    AsyncOperationPtr<bool> SellInventoryItems(int itemID, int quantity);
    /// For a reboot: the next message counts as the first again.
    void ClearInventory();

    const ::ItemUISettings& ItemUISettings() const { return *m_itemUISettings; }
    const ::CurrencyUISettings& CurrencyUISettings() const { return *m_currencyUISettings; }

    Event<> OnInventoryUpdated;

private:
    void OnCreate() override;
    void OnInventoryReceived(const Json::Object& inventory);
    void AddItem(const Json& entry, bool notify);
    void NoteItemKind(int itemID);

    std::shared_ptr<::ItemUISettings> m_itemUISettings;
    std::shared_ptr<::CurrencyUISettings> m_currencyUISettings;

    std::unordered_map<int, int> m_items;
    std::vector<int> m_arrivalOrder;
    LevelMap m_itemLevels;
    bool m_hasReceivedInventory = false;
    bool m_hasEverHadBlueprint = false;
    bool m_hasEverHadBreedingModifier = false;
};
