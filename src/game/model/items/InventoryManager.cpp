/*
 * Keeps the player's item counts and levels in step with the server's messages and answers
 * questions about them. OnCreate registers one handler for two messages; it merges the entries
 * into the stored maps, sorts the item table's UI list and only then raises OnInventoryUpdated, so
 * listeners read finished data. Badges hear of a message only if another came before it since
 * creation or ClearInventory. The blueprint queries build on each other, from items of a type to
 * buildable ones to a grouping by furniture spot.
 */
#include "game/model/items/InventoryManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/CurrencyUISettings.h"
#include "game/balancing/presentation/ItemUISettings.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/Affordability.h"
#include "game/model/items/IItemBadges.h"
#include "game/model/sorters/ItemSorters.h"
#include "lib/backend/core/Helpers.h"

namespace Helpers = Ombrel::Solvane::Helpers;

namespace {

const ItemBalancingData& Items() {
    return BalancingManager::Get<ItemBalancingData>();
}

const BlueprintBalancingData& Blueprints() {
    return BalancingManager::Get<BlueprintBalancingData>();
}

bool IsOfType(int itemID, int itemType) {
    const ItemPtr item = Items().GetItemFromID(itemID);
    return item && item->CheckItemIsOfType(itemType);
}

int ReadItemID(const Json& id) {
    // The id may come as a string or as a number; one that cannot be read becomes 0.
    return (id.IsString() ? Strings::ParseInt(id.AsString()) : Helpers::ToNumber<int>(id)).value_or(0);
}

}  // namespace

VELMORA_TYPE(InventoryManager)

void InventoryManager::Describe(Type<InventoryManager>& type) {
    type.Required("itemUISettings", &InventoryManager::m_itemUISettings)
        .Required("currencyUISettings", &InventoryManager::m_currencyUISettings);
}

InventoryManager& InventoryManager::Current() {
    return *GameContext::Instance()->InventoryManager;
}

void InventoryManager::OnCreate() {
    GameContext::Instance()->InventoryManager = this;
    for (const char* message : {"inventory", "inventory_updated"}) {
        VOSK::Online::MessageDispatcher::Instance()->AddMessageHandler(message, this,
                                                                       &InventoryManager::OnInventoryReceived);
    }
}

void InventoryManager::OnInventoryReceived(const Json::Object& inventory) {
    // What the player already had at login is not news.
    const bool notify = std::exchange(m_hasReceivedInventory, true);
    // Entries are merged: an item that the message leaves out keeps its quantity.
    for (const Json& entry : inventory["items"].Elements()) AddItem(entry, notify);
    Items().SortUIList(ItemDataInventoryUISorter);
    OnInventoryUpdated.Raise();
    if (const auto badging = AsInterface<IItemBadges>(GameContext::Instance()->BadgingManager); badging && notify)
        badging->TryUpdateBlueprintBadges();
}

void InventoryManager::AddItem(const Json& entry, bool notify) {
    const int itemID = ReadItemID(entry["item_id"]);
    int quantity = Helpers::ValueOr(entry, "quantity", 0);
    if (quantity < 0) {
        Log::Error(LogID::INVENTORY, "The server says item {0} is held {1} times; it counts as none", itemID, quantity);
        quantity = 0;
    }
    // This test must come before the write to m_items below, which puts the id on record. An item
    // that ran out is still on record, so getting it again brings no badge and no second place in
    // the arrival order.
    if (!m_items.contains(itemID)) {
        const auto badging = AsInterface<IItemBadges>(GameContext::Instance()->BadgingManager);
        if (badging && notify && quantity > 0) badging->NewItemRecieved(itemID);
        m_arrivalOrder.push_back(itemID);
    }
    m_items[itemID] = quantity;

    // An entry without a level reads as -1 and leaves the level record alone; level 0 does create
    // one.
    if (const int level = Helpers::ValueOr(entry, "item_level", -1); level >= 0) {
        auto& record = m_itemLevels[itemID];
        if (!record) record = std::make_shared<InventoryItemData>(itemID, level);
        // The record is changed in place, so pointers already handed out by GetInventoryItem show
        // the new level.
        record->SetLevel(level);
    }
    NoteItemKind(itemID);
}

// The flags only turn on, and an entry with quantity 0 sets them too. Once a flag is set, its
// table lookup is skipped.
void InventoryManager::NoteItemKind(int itemID) {
    m_hasEverHadBlueprint = m_hasEverHadBlueprint || IsOfType(itemID, ItemTypeID::Blueprint);
    m_hasEverHadBreedingModifier = m_hasEverHadBreedingModifier || IsOfType(itemID, ItemTypeID::BreedingModifier);
}

void InventoryManager::ClearInventory() {
    m_items.clear();
    m_arrivalOrder.clear();
    m_itemLevels.clear();
    // Without this, the next login's items would be announced as new, because m_items is empty
    // again.
    m_hasReceivedInventory = false;
}

int InventoryManager::GetItemQuantity(int itemID) const {
    const auto item = m_items.find(itemID);
    return item == m_items.end() ? 0 : item->second;
}

InventoryItemPtr InventoryManager::GetInventoryItem(int itemID) const {
    const auto record = m_itemLevels.find(itemID);
    return record == m_itemLevels.end() ? nullptr : record->second;
}

int InventoryManager::GetTotalQuantity() const {
    // The sum is kept in 64 bits and capped at the end: two stacks of 1,500,000,000 make
    // 3,000,000,000, which is returned as 2,147,483,647.
    int64_t total = 0;
    for (const auto& [itemID, quantity] : m_items) total += quantity;
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

std::vector<ItemPtr> InventoryManager::GetOwnedItems(bool excludeNone) const {
    return Items().FindAll([&](const Balancing::ItemData& item) {
        return excludeNone ? GetItemQuantity(item.ID) > 0 : m_items.contains(item.ID);
    });
}

std::vector<ItemQuantity> InventoryManager::GetItemsOfType(int itemType) const {
    std::vector<ItemQuantity> items;
    // m_items has no order of its own, so the arrival list supplies it.
    for (const int itemID : m_arrivalOrder) {
        const int quantity = GetItemQuantity(itemID);
        if (quantity > 0 && IsOfType(itemID, itemType)) items.push_back({itemID, quantity});
    }
    return items;
}

bool InventoryManager::CanBuildBlueprint(int itemID, int ownedQuantity, bool ignoreCurrencyCosts) const {
    const auto blueprint =
        IsOfType(itemID, ItemTypeID::Blueprint) ? Blueprints().GetDataFromBlueprintID(itemID) : nullptr;
    // Owning the prop rules out another build. With 5 copies needed, 4 are too few even if the
    // cost row could be paid. That row's items must be covered too, its currencies only when they
    // are not ignored.
    return blueprint && GetItemQuantity(blueprint->PropID) < 1 && ownedQuantity >= blueprint->ItemCostQuantity &&
           Utils::CanAffordCosts(blueprint->CostID, ignoreCurrencyCosts, false);
}

std::vector<int> InventoryManager::GetBuildableBlueprints() const {
    std::vector<int> buildable;
    for (const auto& [itemID, quantity] : GetItemsOfType(ItemTypeID::Blueprint)) {
        if (CanBuildBlueprint(itemID, quantity, true)) buildable.push_back(itemID);
    }
    return buildable;
}

std::map<int, std::vector<InventoryManager::BlueprintPtr>> InventoryManager::GetBuildableFilteredBlueprintsPerSlot()
    const {
    std::map<int, std::vector<BlueprintPtr>> perSlot;
    for (const int blueprintID : GetBuildableBlueprints()) {
        // CanBuildBlueprint has already found this row, so it is not null here.
        const BlueprintPtr blueprint = Blueprints().GetDataFromBlueprintID(blueprintID);
        const ItemPtr prop = Items().GetItemFromID(blueprint->PropID);
        if (!prop) continue;
        const auto spots = BalancingManager::Get<FurnitureSpotsBalancingData>().GetFurnitureSpotsForItem(prop.get());
        if (spots.empty()) Log::Warning(LogID::INVENTORY, "No room spots found for item: {0}", prop->ANXName);
        // The filter tests the prop, not the blueprint.
        if (!FilterManager::Current().Passes(prop->ID)) continue;
        // A prop that fits two spots puts its blueprint under both ids.
        for (const auto& spot : spots) perSlot[spot->ID].push_back(blueprint);
    }
    return perSlot;
}

AsyncOperationPtr<bool> InventoryManager::SellInventoryItems(int itemID, int quantity) {
    // Leaves the stored quantity as it is; m_items changes only through a server message or
    // ClearInventory.
    return VOSK::Online::GetService<VOSK::Online::VOSKInventoryService>()->SellInventoryItems(itemID, quantity);
}
