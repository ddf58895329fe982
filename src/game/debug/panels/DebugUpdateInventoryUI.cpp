/*
 * Lists the game's items with editable quantities and sends the edited ones to the server. Three
 * pieces of state carry the work: m_allItems holds the items sorted by name,
 * m_currentItemQuantities the prepared quantity by item ID, and m_filteredItems the rows on show,
 * in the same order as the dropdown options. Edits and presets write only to the prepared map;
 * UpdateOnClick then compares it with the inventory and sends the differences. An inventory update
 * runs RefreshUI, which replaces the prepared quantities with the held ones.
 */
#include "game/debug/panels/DebugUpdateInventoryUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/RoomTable.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(DebugUpdateInventoryUI)

using Balancing::ItemData;

namespace {

/// The row that builds a blueprint's prop, or null.
ItemPtr PropOfBlueprint(const ItemData& blueprint) {
    // Goes from the blueprint's ID to its balancing row, and from that row's PropID to the item.
    const auto row = BalancingManager::Get<BlueprintBalancingData>().GetDataFromBlueprintID(blueprint.ID);
    return row ? BalancingManager::Get<ItemBalancingData>().GetItemFromID(row->PropID) : nullptr;
}

}  // namespace

void DebugUpdateInventoryUI::Describe(Type<DebugUpdateInventoryUI>& type) {
    type.Base<DebugPage>()
        .Required("itemDropdown", &DebugUpdateInventoryUI::m_itemDropdown)
        .Required("roomsDropdown", &DebugUpdateInventoryUI::m_roomsDropdown)
        .Required("itemAmountInputField", &DebugUpdateInventoryUI::m_itemAmountInputField)
        .Required("updateItemButton", &DebugUpdateInventoryUI::m_updateItemButton)
        .Required("propsToggle", &DebugUpdateInventoryUI::m_propsToggle)
        .Required("blueprintsToggle", &DebugUpdateInventoryUI::m_blueprintsToggle)
        .Required("ownedOnlyToggle", &DebugUpdateInventoryUI::m_ownedOnlyToggle)
        .Required("applyFiltersToggle", &DebugUpdateInventoryUI::m_applyFiltersToggle)
        .Optional("warningPopup", &DebugUpdateInventoryUI::m_warningPopup)
        .Optional("loadingBarPopup", &DebugUpdateInventoryUI::m_loadingBarPopup)
        .Method("OnFilterChanged", &DebugUpdateInventoryUI::OnFilterChanged)
        .Method("IncrementCurrentItemAmount", &DebugUpdateInventoryUI::IncrementCurrentItemAmount)
        .Method("UpdateOnClick", &DebugUpdateInventoryUI::UpdateOnClick)
        .Method("MaxBlueprints", &DebugUpdateInventoryUI::MaxBlueprints)
        .Method("MaxBlueprintsAtLevel", &DebugUpdateInventoryUI::MaxBlueprintsAtLevel)
        .Method("MaxFurnitureAtLevel", &DebugUpdateInventoryUI::MaxFurnitureAtLevel)
        .Method("ConfirmLongProcess", &DebugUpdateInventoryUI::ConfirmLongProcess)
        .Method("_InstantHeapsOnClick", &DebugUpdateInventoryUI::_InstantHeapsOnClick)
        .Method("ClearAll", &DebugUpdateInventoryUI::ClearAll);
}

std::string DebugUpdateInventoryUI::GetLocalisedName(const ItemData& item) {
    std::string name = Ombrel::Localisation::LocalisationManager::Instance()->Translate(item.GetTranslatedNameKey());
    // Most blueprints' own names say so already.
    if (item.CheckItemIsOfType(ItemTypeID::Blueprint) && !name.ends_with(" Blueprint")) name += " Blueprint";
    return name;
}

std::string DebugUpdateInventoryUI::OptionText(const ItemData& item, int quantity) {
    // Item 12 with three prepared might read "(12) Oak Chair (oak_chair) - 3".
    return Format("({0}) {1} ({2}) - {3}", item.ID, GetLocalisedName(item), item.ANXName, quantity);
}

std::vector<ItemPtr> DebugUpdateInventoryUI::FilterItems(const std::vector<ItemPtr>& sorted,
                                                         const std::map<int, int>& prepared, const Filters& filters,
                                                         const std::vector<int>& selectedTagIDs) {
    std::vector<ItemPtr> listed;
    for (const auto& item : sorted) {
        // An item missing from the map counts as 0. The quantity is the prepared one, so with
        // OwnedOnly on, an item lowered to 0 by hand leaves the list at the next rebuild, and one
        // raised from 0 can appear.
        const auto found = prepared.find(item->ID);
        const int quantity = found == prepared.end() ? 0 : found->second;
        if (filters.OwnedOnly && quantity < 1) continue;
        const bool prop = item->CheckItemIsOfType(ItemTypeID::Prop);
        const bool blueprint = item->CheckItemIsOfType(ItemTypeID::Blueprint);
        // Items that are neither props nor blueprints pass both of these switches.
        if (!filters.Props && prop) continue;
        if (!filters.Blueprints && blueprint) continue;
        // A blueprint carries the tags of the prop it builds.
        const ItemPtr builds = blueprint ? PropOfBlueprint(*item) : nullptr;
        if (filters.ApplyFilters) {
            // Tags are read from the prop for a blueprint and from the item itself otherwise. A
            // blueprint whose prop can't be found has no tags to test and is left out.
            const ItemPtr source = blueprint ? builds : item;
            if (!source) continue;
            // One shared tag is enough. With no tag selected any_of is false, so turning
            // ApplyFilters on then empties the list.
            const bool tagged = std::ranges::any_of(selectedTagIDs, [&](int tag) {
                return std::ranges::find(source->CombinedTags, tag) != source->CombinedTags.end();
            });
            if (!tagged) continue;
        }
        if (filters.RoomChosen && blueprint && !builds) continue;
        listed.push_back(item);
    }
    return listed;
}

void DebugUpdateInventoryUI::OnCreate() {
    DebugPage::OnCreate();
    m_updateItemButton->SetInteractable(false);
    m_itemDropdown->OnValueChanged.Subscribe(this, &DebugUpdateInventoryUI::OnItemDataChanged);
    m_roomsDropdown->OnValueChanged.Subscribe(this, &DebugUpdateInventoryUI::OnRoomTypeChanged);
}

void DebugUpdateInventoryUI::OnFirstFrame() {
    DebugPage::OnFirstFrame();
    // The manager may be absent, so m_subscribed records whether there is a subscription for
    // OnDestroy to undo.
    if (const auto& inventory = GameContext::Instance()->InventoryManager) {
        inventory->OnInventoryUpdated.Subscribe(this, &DebugUpdateInventoryUI::RefreshUI);
        m_subscribed = true;
    }
    m_updateItemButton->SetInteractable(false);
    InstantiateRoomsDropdown();
}

void DebugUpdateInventoryUI::OnDestroy() {
    // The context and its manager are looked up again and tested, as either may be gone by the
    // time the page is destroyed.
    const auto* context = GameContext::Instance();
    if (m_subscribed && context && context->InventoryManager)
        context->InventoryManager->OnInventoryUpdated.Unsubscribe(this);
    DebugPage::OnDestroy();
}

void DebugUpdateInventoryUI::OnEnable() {
    // This has to come before RefreshUI, which reads the held quantities through
    // m_inventoryManager and takes 0 for each item when it is null. Enabling the page also drops
    // edits that were prepared but not sent.
    m_inventoryManager = GameContext::Instance()->InventoryManager;
    if (m_warningPopup) m_warningPopup->SetActive(false);
    if (m_loadingBarPopup) m_loadingBarPopup->SetActive(false);
    RefreshUI();
}

void DebugUpdateInventoryUI::OnDisable() {
    // The exchange empties the member as it takes the handle, so a later call doesn't stop the
    // same routine twice.
    if (const auto running = std::exchange(m_updateRoutine, {}))
        CoroutineManager::Instance()->StopScheduledEnumerator(running);
}

void DebugUpdateInventoryUI::InstantiateRoomsDropdown() {
    std::vector<std::string> options{"All"};
    // The -1 stands beside "All", which keeps both lists in step: rooms 3 and 7 give "All", "Room
    // 3", "Room 7" and -1, 3, 7.
    m_cachedIndexToRoomID = {-1};
    for (const auto& room : BalancingManager::Get<RoomBalancingData>().Data()) {
        options.push_back(Format("Room {0}", room->RoomID));
        m_cachedIndexToRoomID.push_back(room->RoomID);
    }
    m_roomsDropdown->SetOptions(std::move(options));
    // Set without notifying, because OnRoomTypeChanged would run a full RefreshUI.
    m_roomsDropdown->SetValueWithoutNotify(0);
    m_cachedRoomDropdownIndex = 0;
}

void DebugUpdateInventoryUI::RefreshUI() {
    // The order matters: the quantities are filled by walking m_allItems, and the dropdown is
    // built from both.
    RefreshItems();
    RefreshItemQuantities();
    RefreshItemDropdown();
}

void DebugUpdateInventoryUI::RefreshItems() {
    // Each name is translated once and kept beside its item, so the sort doesn't translate again
    // for every comparison. Items with equal names stay in table order.
    std::vector<std::pair<std::string, ItemPtr>> named;
    for (const auto& item : BalancingManager::Get<ItemBalancingData>().Data())
        named.emplace_back(GetLocalisedName(*item), item);
    std::ranges::stable_sort(named, [](const auto& a, const auto& b) { return a.first < b.first; });
    m_allItems.clear();
    for (auto& [name, item] : named) m_allItems.push_back(std::move(item));
}

void DebugUpdateInventoryUI::RefreshItemQuantities() {
    // Prepared edits are thrown away here and the held quantities take their place, which is why
    // the update button is switched off at the end.
    m_currentItemQuantities.clear();
    for (const auto& item : m_allItems)
        m_currentItemQuantities[item->ID] = m_inventoryManager ? m_inventoryManager->GetItemQuantity(item->ID) : 0;
    SetDirty(false);
}

void DebugUpdateInventoryUI::RefreshItemDropdown() {
    // Rebuilds the list from the prepared quantities without resetting them, so a change of filter
    // keeps unsent edits. A missing filter manager counts as no tags selected.
    const auto& filter = GameContext::Instance()->FilterManager;
    const Filters filters{.Props = m_propsToggle->IsOn(),
                          .Blueprints = m_blueprintsToggle->IsOn(),
                          .OwnedOnly = m_ownedOnlyToggle->IsOn(),
                          .ApplyFilters = m_applyFiltersToggle->IsOn(),
                          .RoomChosen = m_cachedRoomDropdownIndex > 0};
    m_filteredItems = FilterItems(m_allItems, m_currentItemQuantities, filters,
                                  filter ? filter->SelectedTagIDs() : std::vector<int>{});
    std::vector<std::string> options;
    for (const auto& item : m_filteredItems) options.push_back(OptionText(*item, PreparedQuantity(item->ID)));
    m_itemDropdown->SetOptions(std::move(options));
    // The choice is kept by position, so after a change of filter the same index can stand for
    // another item. ShowChosenQuantity then brings the amount field into line.
    m_itemDropdown->SetValueWithoutNotify(m_cachedItemDropdownIndex);
    ShowChosenQuantity();
}

int DebugUpdateInventoryUI::PreparedQuantity(int itemID) const {
    const auto found = m_currentItemQuantities.find(itemID);
    return found == m_currentItemQuantities.end() ? 0 : found->second;
}

void DebugUpdateInventoryUI::ShowChosenQuantity() {
    // Filtering can leave the list shorter than the remembered index; the amount field then keeps
    // its text.
    if (m_cachedItemDropdownIndex < 0 || m_cachedItemDropdownIndex >= std::ssize(m_filteredItems)) return;
    m_itemAmountInputField->SetText(std::to_string(PreparedQuantity(m_filteredItems[m_cachedItemDropdownIndex]->ID)));
}

void DebugUpdateInventoryUI::OnItemDataChanged(int index) {
    m_cachedItemDropdownIndex = index;
    ShowChosenQuantity();
}

void DebugUpdateInventoryUI::OnRoomTypeChanged(int index) {
    m_cachedRoomDropdownIndex = index;
    RefreshUI();
}

void DebugUpdateInventoryUI::IncrementCurrentItemAmount(int step) {
    const int index = m_itemDropdown->Value();
    if (index < 0 || index >= std::ssize(m_filteredItems)) return;
    int& prepared = m_currentItemQuantities[m_filteredItems[index]->ID];
    // A prepared 2 with a step of -5 gives max(-3, 0), so 0.
    prepared = std::max(prepared + step, 0);
    // Stored before the rebuild, which selects this index again and shows its new quantity.
    m_cachedItemDropdownIndex = index;
    RefreshItemDropdown();
    SetDirty(true);
}

void DebugUpdateInventoryUI::SetDirty(bool dirty) {
    m_updateItemButton->SetInteractable(dirty);
}

std::map<int, int> DebugUpdateInventoryUI::Changes() const {
    std::map<int, int> changes;
    for (const auto& [id, quantity] : m_currentItemQuantities) {
        const int held = m_inventoryManager ? m_inventoryManager->GetItemQuantity(id) : 0;
        // The value stored is the new total, not the difference: 5 held and 8 prepared gives 8,
        // while 5 and 5 gives no entry.
        if (quantity != held) changes[id] = quantity;
    }
    return changes;
}

void DebugUpdateInventoryUI::UpdateOnClick() {
    // An update still running is stopped first, so the page keeps one at a time. Changes() is
    // taken at the click, and later edits don't alter what this update sends.
    if (const auto running = std::exchange(m_updateRoutine, {}))
        CoroutineManager::Instance()->StopScheduledEnumerator(running);
    m_updateRoutine = CoroutineManager::Instance()->RegisterScheduledEnumerator(UpdateRoutine(Changes()));
}

// The map is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle after the first co_await.
Routine DebugUpdateInventoryUI::UpdateRoutine(std::map<int, int> changes) {
    co_await NextFrame();
    // Checked before the input scope is made, so a click with nothing changed doesn't touch input
    // or call the service.
    if (changes.empty()) co_return;
    // The scope lives across the await below and ends with the routine.
    const EnableInputScope scope(false, "Debug Inventory Update", true, 0.5f);
    // The reply's inventory message refreshes the page.
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugInventoryService>()->UpdateInventory(changes);
}

bool DebugUpdateInventoryUI::OfferedAtUnlockedNode(int itemID) {
    const auto& items = GameContext::Instance()->ItemManager;
    // Without an item manager, nothing counts as offered.
    return items && !items->GetItemNodes(itemID, true).empty();
}

void DebugUpdateInventoryUI::MaxBlueprints() {
    const auto& blueprints = BalancingManager::Get<BlueprintBalancingData>();
    // Only items with a blueprint row are set, each to its row's ItemCostQuantity. The rest keep
    // their prepared quantities, so earlier edits by hand go out in the same update.
    for (const auto& item : m_allItems)
        if (const auto row = blueprints.GetDataFromBlueprintID(item->ID))
            m_currentItemQuantities[item->ID] = row->ItemCostQuantity;
    UpdateOnClick();
}

void DebugUpdateInventoryUI::MaxBlueprintsAtLevel() {
    const auto& blueprints = BalancingManager::Get<BlueprintBalancingData>();
    // Unlike MaxBlueprints, this also sets blueprints that no unlocked node offers to 0.
    for (const auto& item : m_allItems)
        if (const auto row = blueprints.GetDataFromBlueprintID(item->ID))
            m_currentItemQuantities[item->ID] = OfferedAtUnlockedNode(item->ID) ? row->ItemCostQuantity : 0;
    UpdateOnClick();
}

void DebugUpdateInventoryUI::MaxFurnitureAtLevel() {
    const auto& blueprints = BalancingManager::Get<BlueprintBalancingData>();
    const auto& items = GameContext::Instance()->ItemManager;
    for (const auto& item : m_allItems) {
        // A blueprint decides two entries: its prop becomes 1 or 0 by whether an unlocked node
        // offers the blueprint, and the blueprint itself becomes 0.
        if (item->CheckItemIsOfType(ItemTypeID::Blueprint)) {
            const auto row = blueprints.GetDataFromBlueprintID(item->ID);
            if (!row) continue;
            m_currentItemQuantities[row->PropID] = OfferedAtUnlockedNode(item->ID) ? 1 : 0;
            m_currentItemQuantities[item->ID] = 0;
        } else if (!item->CheckItemIsOfType(ItemTypeID::Prop)) {
            // Other items become 1 when the lookup finds a node. It passes false where
            // OfferedAtUnlockedNode passes true, so it isn't held to unlocked nodes.
            m_currentItemQuantities[item->ID] = items && !items->GetItemNodes(item->ID, false).empty() ? 1 : 0;
        }
    }
    UpdateOnClick();
}
