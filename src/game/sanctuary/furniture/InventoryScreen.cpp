/*
 * Shows the storage as tabs over one scroll grid and keeps the pool scope for its cells.
 * `Populate` sets the tab, rebuilds `m_orderedItems` and resets the grid, which then asks back for
 * a template and the content of each cell. Entering, switching tabs and regaining focus all lead
 * to it. `s_instance` tells whether the screen is open, and is set and cleared together with the
 * pool scope, so the two must change in step.
 */
#include "game/sanctuary/furniture/InventoryScreen.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/app/ObjectPoolScopeID.h"
#include "game/app/params/ItemDetailsParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/core/pooling/ObjectPoolManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

using Ombrel::Core::GameObjectPool::ObjectPoolManager;

namespace {

// Null while the screen is closed. A set value also means that the pool scope has been pushed.
Resettable<Handle<InventoryScreen>> s_instance;

struct TabTexts {
    const char* title;
    const char* whenEmpty;
};

TabTexts TextsFor(int filter) {
    switch (filter) {
        case ItemTypeID::BreedingModifier: return {"storage.tab_bm", "storage.scents_empty"};
        case ItemTypeID::Blueprint: return {"storage.tab_furniture", "storage.furniture_empty"};
        // Covers `AllItems` and any filter without texts of its own.
        default: return {"storage.tab_all", "storage.allitems_empty"};
    }
}

}  // namespace

VELMORA_TYPE(InventoryScreen)

void InventoryScreen::Describe(Type<InventoryScreen>& type) {
    type.Base<VOSKUIPopup>()
        .Required("storageFilterTitle", &InventoryScreen::m_storageFilterTitle)
        .Required("storageEmptyText", &InventoryScreen::m_storageEmptyText)
        .Required("emptyState", &InventoryScreen::m_emptyState)
        .Required("furnitureToggle", &InventoryScreen::m_furnitureToggle)
        .Required("filterButton", &InventoryScreen::m_filterButton)
        .Required("scrollGrid", &InventoryScreen::m_scrollGrid)
        .Required("itemTemplate", &InventoryScreen::m_itemTemplate)
        .Required("propTemplate", &InventoryScreen::m_propTemplate)
        .Method("SetInventoryTabFilter", &InventoryScreen::SetInventoryTabFilter);
}

Handle<InventoryScreen> InventoryScreen::Instance() {
    return *s_instance;
}

void InventoryScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // The scope is pushed only if no screen was registered, so entering again while the screen is
    // still in the stack doesn't push it twice. It must be there before `Populate` makes the grid
    // ask for cells.
    if (!std::exchange(*s_instance, this)) ObjectPoolManager::Instance()->PushScope(ObjectPoolScopeID::InventoryScreen);
    m_scrollGrid->SetProvider(this);
    // Set silently, because `Populate` on the next line already fills this tab.
    m_furnitureToggle->SetIsOnWithoutNotify(true);
    Populate(ItemTypeID::Blueprint, true);
}

void InventoryScreen::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    // It may be open further down the stack as well.
    if (ListUtils::ContainsValue(FlowManager::Instance()->PopupStack(), Handle<UIPopup>(this))) return;

    FilterManager::Current().ClearLists();
    ReleaseCells();
}

// Their pool lasts while the screen is open, even hidden beneath another popup.
void InventoryScreen::ReleaseCells() {
    // The exchange comes first, so the instance is cleared even if the pool manager is gone, and a
    // second call does nothing.
    if (!std::exchange(*s_instance, nullptr) || !ObjectPoolManager::Exists()) return;
    // The cells have to go back before the scope they belong to is popped.
    if (m_scrollGrid) m_scrollGrid->DespawnAllObjects();
    ObjectPoolManager::Instance()->PopScope(ObjectPoolScopeID::InventoryScreen);
}

void InventoryScreen::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    // Quantities may have changed under the other popup, so the list is rebuilt, but the tab and
    // the scroll position stay.
    Populate(m_currentFilter, false);
}

// Items the player has none of and props are left out of every tab. `AllItems` takes everything
// else and ignores the furniture filter. On the other tabs the type must match, and a blueprint
// must also pass the filter, which is asked about its `PropID` and not the item's own ID.
bool InventoryScreen::IsListed(const Balancing::ItemData& item) const {
    if (InventoryManager::Current().GetItemQuantity(item.ID) < 1 || item.CheckItemIsOfType(ItemTypeID::Prop))
        return false;
    if (m_currentFilter == AllItems) return true;
    const auto blueprint = item.GetBlueprintData();
    return item.CheckItemIsOfType(m_currentFilter) &&
           (!blueprint || FilterManager::Current().Passes(blueprint->PropID));
}

void InventoryScreen::Populate(int filter, bool resetScrollPos) {
    // Set first, because `IsListed` and `ScrollGridTemplate` both read it.
    m_currentFilter = filter;
    m_orderedItems = BalancingManager::Get<ItemBalancingData>().ItemsSortedForUI();
    // Erasing keeps the order of the remaining items, so the list stays sorted for the UI.
    std::erase_if(m_orderedItems, [this](const ItemPtr& item) { return !IsListed(*item); });

    m_storageFilterTitle->SetKey(TextsFor(filter).title);
    m_storageEmptyText->SetKey(TextsFor(filter).whenEmpty);
    m_emptyState->SetActive(m_orderedItems.empty());
    m_filterButton->Object().SetActive(filter == ItemTypeID::Blueprint);
    m_filterButton->EnableCTA(FilterManager::Current().FiltersActive());
    m_scrollGrid->ResetAll(resetScrollPos);
}

// Steps through the list and wraps round at both ends. Adding the count keeps the index from going
// negative for a step of -1: from the first of 5 items, (0 - 1 + 5) % 5 gives 4, the last. An item
// that is not listed is its own neighbour, which also covers an empty list before the remainder is
// taken.
ItemPtr InventoryScreen::Neighbour(const ItemPtr& item, int step) const {
    const auto listed = std::ranges::find(m_orderedItems, item->ID, &Balancing::ItemData::ID);
    if (listed == m_orderedItems.end()) return item;
    const auto count = std::ssize(m_orderedItems);
    return m_orderedItems[(listed - m_orderedItems.begin() + step + count) % count];
}

Handle<ScrollGridObject> InventoryScreen::ScrollGridTemplate(int) {
    // The whole grid uses one template at a time, chosen by tab and not by index.
    return m_currentFilter == ItemTypeID::Blueprint ? m_propTemplate : m_itemTemplate;
}

void InventoryScreen::UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int) {
    // The cell is of whichever kind the tab's template has, and the cast to the other kind gives
    // null and is skipped.
    if (const auto prop = cell.As<PropDisplayUI>()) prop->Init(m_orderedItems[index]);
    if (const auto item = cell.As<InventoryItemUI>()) item->Initialise(m_orderedItems[index]);
}

VELMORA_TYPE(InventoryItemUI)

void InventoryItemUI::Describe(Type<InventoryItemUI>& type) {
    type.Base<ScrollGridObject>()
        .Required("itemComposite", &InventoryItemUI::m_itemComposite)
        .Required("canvasGroup", &InventoryItemUI::m_canvasGroup)
        .Optional("zeroQuantityItemAlpha", &InventoryItemUI::m_zeroQuantityItemAlpha)
        .Method("OnClick", &InventoryItemUI::OnClick);
}

void InventoryItemUI::Initialise(const ItemPtr& item) {
    m_itemID = item->ID;
    m_itemComposite->Show(item);
    // An item that has run out is faded, not hidden. `InventoryScreen` lists only items in stock,
    // so its cells get full alpha when they are filled.
    m_canvasGroup->SetAlpha(InventoryManager::Current().GetItemQuantity(item->ID) > 0 ? 1 : m_zeroQuantityItemAlpha);
}

void InventoryItemUI::OnClick() {
    // Only the ID is handed on, so the details have to look the item up themselves.
    FlowManager::Instance()->Trigger("ItemDetails", std::make_shared<ItemDetailsParams>(m_itemID));
}
