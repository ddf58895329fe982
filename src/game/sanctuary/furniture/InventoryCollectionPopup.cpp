/*
 * Lists the owned items in a scroll grid, with a panel to filter and sort them. `m_current` is the
 * query behind the list and `m_pending` the one the panel edits. Applying copies the second over
 * the first and runs it into `m_currentItems`, from which the grid fills its cells by index. A
 * clicked cell calls back into the popup, either for a tooltip or to open the level-up popup.
 */
#include "game/sanctuary/furniture/InventoryCollectionPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/controls/ToggleSupervisor.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/layout/Tooltips.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

namespace {

// `erase` returns how many values it removed, so 0 means the value was not chosen yet. Flipping 5
// in {2, 5} leaves {2}, and flipping it again restores {2, 5}.
void Flip(std::set<int>& choices, int value) {
    if (choices.erase(value) == 0) choices.insert(value);
}

}  // namespace

VELMORA_TYPE(InventoryCollectionPopup)

void InventoryCollectionPopup::Describe(Type<InventoryCollectionPopup>& type) {
    using Self = InventoryCollectionPopup;
    type.Base<VOSKUIPopup>()
        .Required("scrollGrid", &Self::m_scrollGrid)
        .Required("itemTemplate", &Self::m_itemTemplate)
        .Required("tooltip", &Self::m_tooltip)
        .Required("noItemsObject", &Self::m_noItemsObject)
        .Required("filterButton", &Self::m_filterButton)
        .Required("filterSortPanel", &Self::m_filterSortPanel)
        .Required("tagToggleGroups", &Self::m_tagToggleGroups)
        .Required("typeToggleGroup", &Self::m_typeToggleGroup)
        .Required("rarityToggleGroup", &Self::m_rarityToggleGroup)
        .Required("sortToggleGroup", &Self::m_sortToggleGroup)
        .Method("_SetFilterSortPanelEnabled", &Self::_SetFilterSortPanelEnabled)
        .Method("_ApplyPendingFilterSort", &Self::_ApplyPendingFilterSort)
        .Method("_ResetFilterSortToDefault", &Self::_ResetFilterSortToDefault)
        .Method("_SetSortOption", &Self::_SetSortOption)
        .Method("_ToggleFilterTag", &Self::_ToggleFilterTag)
        .Method("_ToggleFilterType", &Self::_ToggleFilterType)
        .Method("_ToggleFilterRarity", &Self::_ToggleFilterRarity);
}

void InventoryCollectionPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // The grid reads its count, template and cells from the provider, so this goes before the
    // first reset. `m_current` is left alone, so an earlier filter still applies on the next
    // entry.
    m_scrollGrid->SetProvider(this);
    UpdateScrollGrid();
    _SetFilterSortPanelEnabled(false);
}

void InventoryCollectionPopup::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    // Remembered here because regaining focus rebuilds the grid with its scroll position reset.
    m_lastScrollValue = m_scrollGrid->NormalisedScrollPosition();
    VOSKUIPopup::OnPopupLaunchedOver(popup);
}

void InventoryCollectionPopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    // The popup on top may have changed an item, for instance its level, so the query is run
    // again. The scroll position is restored after that, or the reset would undo it.
    UpdateScrollGrid();
    _SetFilterSortPanelEnabled(false);
    m_scrollGrid->SetNormalisedScrollPosition(m_lastScrollValue);
}

void InventoryCollectionPopup::PerformCustomBackBehaviour() {
    // Back first closes an open panel and only then the popup. Choices left pending are
    // overwritten when the panel opens next.
    m_filterSortPanel->IsActiveSelf() ? _SetFilterSortPanelEnabled(false) : ClosePopup();
}

void InventoryCollectionPopup::UpdateScrollGrid() {
    // The items must be replaced before the grid is reset, since the grid reads both its count and
    // its cells from them.
    m_currentItems = m_current.Run();
    m_noItemsObject->SetActive(m_currentItems.empty());
    m_scrollGrid->ResetAll(true);
}

void InventoryCollectionPopup::UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int) {
    // The cell is used without a check, so `itemTemplate` has to be an `InventoryCollectionItem`.
    cell.As<InventoryCollectionItem>()->Show(m_currentItems[index], this);
}

void InventoryCollectionPopup::RequestTooltip(Vec3 position, const ItemPtr& item) {
    m_tooltip->SetTooltip(position, true);
    m_tooltip->ShowItem(item);
}

void InventoryCollectionPopup::_SetFilterSortPanelEnabled(bool enabled) {
    m_filterSortPanel->SetActive(enabled);
    // Opening makes the toggles and the pending choices match the applied query. The button's mark
    // is also based on the applied query, so pending choices don't light it.
    if (enabled) UpdateToggleGroups();
    m_filterButton->EnableCTA(AnyFilter());
}

void InventoryCollectionPopup::_ApplyPendingFilterSort(bool shouldApply) {
    if (shouldApply) {
        // Must happen before `UpdateToggleGroups`, which overwrites `m_pending` with `m_current`.
        // When nothing is applied, that same overwrite is what discards the pending choices.
        m_current = m_pending;
        UpdateScrollGrid();
    }
    UpdateToggleGroups();
}

void InventoryCollectionPopup::_ResetFilterSortToDefault() {
    // The default is sorting by level with no tags, types or rarities chosen.
    m_current = {};
    UpdateToggleGroups();
}

// The toggles flip pending choices, so those must start from what the toggles show.
void InventoryCollectionPopup::UpdateToggleGroups() {
    m_pending = m_current;
    for (const auto& group : m_tagToggleGroups) group->Show(m_current.Tags, {});
    m_typeToggleGroup->Show(m_current.Types, {});
    m_rarityToggleGroup->Show(m_current.Rarities, {});
    m_sortToggleGroup->Show(m_current.Sort, {});
}

void InventoryCollectionPopup::_ToggleFilterTag(int tag) {
    Flip(m_pending.Tags, tag);
}

void InventoryCollectionPopup::_ToggleFilterType(int type) {
    Flip(m_pending.Types, type);
}

void InventoryCollectionPopup::_ToggleFilterRarity(int rarity) {
    Flip(m_pending.Rarities, rarity);
}

VELMORA_TYPE(InventoryCollectionItem)

void InventoryCollectionItem::Describe(Type<InventoryCollectionItem>& type) {
    type.Base<ScrollGridObject>()
        .Required("composite", &InventoryCollectionItem::m_composite)
        .Required("canLevelUp", &InventoryCollectionItem::m_canLevelUp)
        .Method("_OnClick", &InventoryCollectionItem::_OnClick);
}

void InventoryCollectionItem::Show(const ItemPtr& item, Handle<InventoryCollectionPopup> screen) {
    m_currentItem = item;
    m_screen = std::move(screen);
    m_composite->Show(item);
    // An item without an inventory record simply gets no level-up mark.
    const auto record = InventoryManager::Current().GetInventoryItem(item->ID);
    m_canLevelUp->SetActive(record && record->CanLevelUp());
}

void InventoryCollectionItem::_OnClick() {
    // Only furniture can go on to the level-up popup, which throws if the ID is not among the
    // player's items.
    if (!m_currentItem->CheckItemIsOfType(ItemTypeID::Furniture)) {
        return m_screen->RequestTooltip(Object().Position(), m_currentItem);
    }
    m_screen->Trigger("GoToFurnitureLevelUpPopup",
                      std::make_shared<FurnitureLevelUpPopup::EnterParams>(m_currentItem->ID));
}

VELMORA_TYPE(InventoryCountComponent)

void InventoryCountComponent::Describe(Type<InventoryCountComponent>& type) {
    type.Required("text", &InventoryCountComponent::m_text);
}

void InventoryCountComponent::Show(const VOSKUser&) {
    // The count comes from the current inventory. The user passed in only prompts the refresh.
    m_text->SetNumbers("{0:N0}", {InventoryManager::Current().GetTotalQuantity()});
}
