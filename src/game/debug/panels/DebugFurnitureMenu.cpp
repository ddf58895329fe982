/*
 * Builds a grid of the items that fit the home's furniture spaces, and queues and sends changes to
 * the player's inventory. The spaces are read once, on the first enable that finds the prop
 * spawner, and the filter chips are built right after. RefreshDisplayItems turns the loaded
 * entries into the displayed list and resets the grid, which asks this page to fill its cells.
 * Cell presses and bulk buttons meet in InventoryChanged, which keeps one pending count per item
 * until UpdateInventory sends them.
 */
#include "game/debug/panels/DebugFurnitureMenu.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"
#include "game/model/items/ItemViews.h"
#include "game/photo/filters/FilterTag.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

VELMORA_TYPE(PropDisplayDebug)
VELMORA_TYPE(DebugFurnitureMenu)

namespace {

bool InUse(int propID) {
    const auto& sanctuary = GameContext::Instance()->SanctuaryManager;
    return sanctuary && sanctuary->IsPropInUse(propID);
}

// Gives -1 for a null item, missing prop data or data without a prop; callers take a negative ID
// as "no prop". The ID also serves as the item ID in inventory lookups and pending changes.
int PropIDOf(const ItemPtr& item) {
    const auto found = item ? item->GetPropAndBlueprintData() : std::nullopt;
    return found && found->Prop ? found->Prop->PropID : -1;
}

}  // namespace

void PropDisplayDebug::Describe(Type<PropDisplayDebug>& type) {
    type.Base<ScrollGridObject>()
        .Required("itemComposite", &PropDisplayDebug::m_itemComposite)
        .Required("checkMark", &PropDisplayDebug::m_checkMark)
        .Required("crossMark", &PropDisplayDebug::m_crossMark)
        .Required("locked", &PropDisplayDebug::m_locked)
        .Method("ButtonPressed", &PropDisplayDebug::ButtonPressed);
}

// Runs on each fill of a cell, so only the first call stores the callback and the page.
void PropDisplayDebug::InitItem(FurnitureMenuCallback callback, Handle<DebugFurnitureMenu> furniture) {
    if (m_initted) return;
    m_initted = true;
    m_callback = std::move(callback);
    m_furnitureInst = furniture;
}

void PropDisplayDebug::SetItemData(ItemPtr item, int itemID) {
    m_displayPropData = std::move(item);
    m_itemID = itemID;
    m_itemComposite->Show(m_displayPropData);
}

// Rereads all three states on each fill, as a cell may be filled again for another item. Without
// the page from InitItem it does nothing.
void PropDisplayDebug::DisplayItem() {
    if (!m_furnitureInst) return;
    m_isOwned = m_furnitureInst->CurrentlyHasItem(m_itemID);
    m_isEquipped = InUse(m_itemID);
    m_Selected = m_furnitureInst->ItemMarkedEdit(m_itemID);
    ShowMarks();
}

// The check and the cross exclude each other: a marked item shows the check when it is not held
// and the cross when it is.
void PropDisplayDebug::ShowMarks() {
    m_locked->SetActive(m_isEquipped);
    m_checkMark->SetActive(m_Selected && !m_isOwned);
    m_crossMark->SetActive(m_Selected && m_isOwned);
}

void PropDisplayDebug::ButtonPressed() {
    if (m_isEquipped) return;
    m_Selected = !m_Selected;
    // The cell redraws itself, since InventoryChanged only records the change and does not touch
    // the grid.
    ShowMarks();
    if (m_callback) m_callback(m_itemID, m_Selected != m_isOwned ? 1 : 0, m_Selected);
}

void DebugFurnitureMenu::Describe(Type<DebugFurnitureMenu>& type) {
    type.Base<DebugPage>()
        .Required("scrollGrid", &DebugFurnitureMenu::m_scrollGrid)
        .Required("template", &DebugFurnitureMenu::m_template)
        .Method("OnOwnedToggleChanged", &DebugFurnitureMenu::OnOwnedToggleChanged)
        .Method("OnUnOwnedToggleChanged", &DebugFurnitureMenu::OnUnOwnedToggleChanged)
        .Method("OnlyShowObtainablePopup", &DebugFurnitureMenu::OnlyShowObtainablePopup)
        .Method("AddButtonPressed", &DebugFurnitureMenu::AddButtonPressed)
        .Method("ToggleButtonPressed", &DebugFurnitureMenu::ToggleButtonPressed)
        .Method("_ValidFurnitureButton", &DebugFurnitureMenu::_ValidFurnitureButton)
        .Optional("filterContent", &DebugFurnitureMenu::m_filterContent)
        .Optional("tagGroupingIDS", &DebugFurnitureMenu::m_tagGroupingIDS)
        .Optional("allFilterGroup", &DebugFurnitureMenu::m_allFilterGroup)
        .Optional("propSpaceFilter", &DebugFurnitureMenu::m_propSpaceFilter)
        .Method("FilterTypeChanged", &DebugFurnitureMenu::FilterTypeChanged);
}

bool DebugFurnitureMenu::ObjectInFilter(const Balancing::ItemData& item, const std::vector<int>& tags, int filterType) {
    if (filterType == 0)
        return std::ranges::any_of(
            tags, [&](int tag) { return std::ranges::find(item.CombinedTags, tag) != item.CombinedTags.end(); });
    // Counts the carried tags that were chosen. With {3, 7} chosen, an item carrying {3, 5, 7}
    // counts 2 of 2 and passes; one carrying {3, 5} counts 1 and fails. This relies on neither
    // list repeating a tag.
    std::size_t matches = 0;
    for (const int carried : item.CombinedTags) matches += std::ranges::count(tags, carried);
    return matches == tags.size();
}

bool DebugFurnitureMenu::ObjectInPropFilter(const Balancing::ItemData& item,
                                            const std::vector<const std::vector<ItemPtr>*>& spaces, int filterType) {
    // Items are matched by ID, not by pointer, and null entries are passed over.
    const auto fits = [&](const std::vector<ItemPtr>* fitting) {
        return std::ranges::any_of(*fitting, [&](const ItemPtr& other) { return other && other->ID == item.ID; });
    };
    return filterType == 0 ? std::ranges::any_of(spaces, fits) : std::ranges::all_of(spaces, fits);
}

bool DebugFurnitureMenu::PassesFilters(const Balancing::ItemData& item, const std::vector<int>& tags,
                                       const std::vector<const std::vector<ItemPtr>*>& spaces, int filterType) {
    if (tags.empty() && spaces.empty()) return true;
    // A filter with nothing chosen must not decide the result: it adds nothing to the "or" of type
    // 0 and counts as passed in the "and" of type 1. With tags chosen and no space, both types
    // come down to the tag test alone.
    const bool tagActive = !tags.empty(), spaceActive = !spaces.empty();
    const bool inTags = tagActive && ObjectInFilter(item, tags, filterType);
    const bool inSpaces = spaceActive && ObjectInPropFilter(item, spaces, filterType);
    if (filterType == 0) return inTags || inSpaces;
    if (filterType == 1) return (!tagActive || inTags) && (!spaceActive || inSpaces);
    return false;
}

void DebugFurnitureMenu::InitFilters() {
    const auto& types = BalancingManager::Get<ItemTypeBalancingData>();
    // The two lists are paired by position: category i fills group i, and the surplus of the
    // longer list is ignored.
    for (std::size_t i = 0; i < m_tagGroupingIDS.size() && i < m_allFilterGroup.size(); ++i) {
        const int category = m_tagGroupingIDS[i];
        std::vector<int> tags;
        for (const auto& row : types.GetAllTagsOfType(category)) tags.push_back(row->ID);
        // The type tags give each entry its place in the grid's order.
        if (category == ItemTypeID::TypeTag) {
            for (auto& entry : m_itemIndexes) {
                const auto& carried = entry.MyPropData->CombinedTags;
                // Table order decides, so this search runs before the tags are sorted for the
                // chips. With the table listing 4 then 9, an entry carrying {9, 4} gets 4.
                const auto first = std::ranges::find_if(
                    tags, [&](int tag) { return std::ranges::find(carried, tag) != carried.end(); });
                entry.placeID = first == tags.end() ? 0 : *first;
            }
        }
        std::ranges::sort(tags, FilterTagUISorter::TagSorter());
        const auto& group = m_allFilterGroup[i];
        group->Object().SetName(Format("FilterTagGroup ({0})", i));
        group->PopulateFilterGroup(tags, category);
        for (const auto& chip : group->FilterTags()) {
            chip->Initialize(chip->ID());
            chip->OnTagSelect.Subscribe(this, [this, chip](const int&) {
                if (chip) TagSelected(*chip);
            });
        }
    }
}

void DebugFurnitureMenu::InitSpaceProps() {
    if (!m_propSpaceFilter) return;
    std::vector<Handle<SanctuaryPropSpace>> spaces;
    // Keeps the order of m_propSpaceList, because PropSpaceSelected uses a chip's ID as an index
    // into that list.
    for (const auto& [space, fitting] : m_propSpaceList) spaces.push_back(space);
    m_propSpaceFilter->PopulateFilterGroup(spaces);
    m_propSpaceFilter->SetCategoryText("debug.furniture_spaces");
    for (std::size_t i = 0; i < m_propSpaceFilter->FilterTags().size(); ++i) {
        const auto& chip = m_propSpaceFilter->FilterTags()[i];
        chip->Initialize(chip->ID());
        // A space's name is shown as it stands.
        if (i < spaces.size() && spaces[i])
            if (const auto label = chip->GetComponentInChildren<Ombrel::UI::LocaliseTextBase>(Inactive::Include))
                label->SetText("debug.as_is", spaces[i]->Name());
        chip->OnTagSelect.Subscribe(this, [this, chip](const int&) {
            if (chip) PropSpaceSelected(*chip);
        });
    }
}

void DebugFurnitureMenu::TagSelected(FilterTag& chip) {
    chip.SetSelectedState(!chip.IsSelected());
    // The list, not the chip's look, decides between adding and removing, so no tag is in it
    // twice, as the count in ObjectInFilter requires.
    if (const auto found = std::ranges::find(m_filteredTags, chip.ID()); found != m_filteredTags.end()) {
        m_filteredTags.erase(found);
    } else {
        m_filteredTags.push_back(chip.ID());
    }
    RefreshDisplayItems();
}

void DebugFurnitureMenu::PropSpaceSelected(FilterTag& chip) {
    chip.SetSelectedState(!chip.IsSelected());
    const int index = chip.ID();
    if (index < 0 || index >= std::ssize(m_propSpaceList)) return;
    const auto& space = m_propSpaceList[index].first;
    if (const auto found = std::ranges::find(m_validPropSpaces, space); found != m_validPropSpaces.end()) {
        m_validPropSpaces.erase(found);
    } else {
        m_validPropSpaces.push_back(space);
    }
    RefreshDisplayItems();
}

void DebugFurnitureMenu::FilterTypeChanged(int filterType) {
    m_filterType = filterType;
    RefreshDisplayItems();
}

void DebugFurnitureMenu::OnCreate() {
    DebugPage::OnCreate();
    // The grid takes its cell count, template and contents from this page, so the provider must be
    // set before a refresh resets it.
    m_scrollGrid->SetProvider(this);
}

void DebugFurnitureMenu::OnEnable() {
    m_template->Object().SetActive(false);
    // The spaces exist once the home has been built, which may be after the menu.
    if (!m_loaded) {
        LoadInItems();
        // The flag is set only when the spawner exists; until then each enable tries again. The
        // filters come afterwards because they read the entries and spaces gathered by the load.
        if (m_loaded) {
            InitFilters();
            InitSpaceProps();
        }
    }
    RefreshDisplayItems();
}

void DebugFurnitureMenu::LoadInItems() {
    const auto& spawner = GameContext::Instance()->SanctuaryPropSpawner;
    if (!spawner) return;
    m_loaded = true;
    for (const auto& space : spawner->PropSpaces()) {
        if (!space) continue;
        const auto& fitting = space->ItemsOfCorrectType();
        for (const auto& item : fitting) {
            const int propID = PropIDOf(item);
            if (propID < 0) continue;
            m_allItems.push_back(item);
            m_itemIndexes.push_back({item, propID, 0});
        }
        // A space is listed once, with a copy of its fitting items taken now; the space filter
        // later tests against this copy.
        const bool known =
            std::ranges::any_of(m_propSpaceList, [&](const auto& entry) { return entry.first == space; });
        if (!known) m_propSpaceList.emplace_back(space, fitting);
    }
}

bool DebugFurnitureMenu::CurrentlyHasItem(int itemID) const {
    const auto& inventory = GameContext::Instance()->InventoryManager;
    return inventory && inventory->GetItemQuantity(itemID) != 0;
}

bool DebugFurnitureMenu::ItemMarkedEdit(int itemID) const {
    const auto found = m_itemMarkedChange.find(itemID);
    return found != m_itemMarkedChange.end() && found->second;
}

// A count of 0 asks for everything held to be taken away and becomes a negative change: with 3
// held it is stored as -3, with none held as 0. A second call for the same item replaces the
// pending count instead of adding to it.
void DebugFurnitureMenu::InventoryChanged(int itemID, int count, bool marked) {
    m_itemMarkedChange[itemID] = marked;
    if (count == 0) {
        const auto& inventory = GameContext::Instance()->InventoryManager;
        count = inventory ? -inventory->GetItemQuantity(itemID) : 0;
    }
    m_currentItemQuantities[itemID] = count;
}

// Obtainable means that the item has a blueprint for which the item manager lists at least one
// node.
bool DebugFurnitureMenu::IsObtainable(const furnitureContainer& entry) const {
    const auto blueprint = entry.MyPropData ? entry.MyPropData->GetBlueprintData() : nullptr;
    const auto& items = GameContext::Instance()->ItemManager;
    return blueprint && items && !items->GetItemNodes(blueprint->BlueprintID, true).empty();
}

void DebugFurnitureMenu::RefreshDisplayItems() {
    m_itemMarkedChange.clear();
    m_displayedItems.clear();
    std::vector<const std::vector<ItemPtr>*> spaces;
    for (const auto& [space, fitting] : m_propSpaceList)
        if (std::ranges::find(m_validPropSpaces, space) != m_validPropSpaces.end()) spaces.push_back(&fitting);
    for (const auto& entry : m_itemIndexes) {
        if (!PassesFilters(*entry.MyPropData, m_filteredTags, spaces, m_filterType)) continue;
        // Ownership filters only when the two toggles differ; both on or both off let everything
        // through. With owned on and unowned off, entries that are not held are skipped.
        if (m_showOwnedItems != m_showUnOwnedItems && CurrentlyHasItem(entry.PropID) != m_showOwnedItems) continue;
        if (m_showObtainableItems && !IsObtainable(entry)) continue;
        m_displayedItems.push_back(entry);
    }
    // Entries with (place, rarity) of (4, 2), (0, 5), (4, 1) come out as (0, 5), (4, 1), (4, 2);
    // ties keep their load order.
    std::ranges::stable_sort(m_displayedItems, [](const furnitureContainer& a, const furnitureContainer& b) {
        if (a.placeID != b.placeID) return a.placeID < b.placeID;
        return a.MyPropData->Rarity < b.MyPropData->Rarity;
    });
    m_scrollGrid->ResetAll(true);
}

void DebugFurnitureMenu::UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int) {
    const auto display = cell.As<PropDisplayDebug>();
    if (!display || index < 0 || index >= static_cast<int>(m_displayedItems.size())) return;
    // The order matters: DisplayItem uses the page set by InitItem and the ID set by SetItemData.
    display->InitItem([this](int id, int count, bool marked) { InventoryChanged(id, count, marked); }, this);
    display->SetItemData(m_displayedItems[index].MyPropData, m_displayedItems[index].PropID);
    display->DisplayItem();
}

void DebugFurnitureMenu::OnOwnedToggleChanged(bool value) {
    m_showOwnedItems = value;
    RefreshDisplayItems();
}

void DebugFurnitureMenu::OnUnOwnedToggleChanged(bool value) {
    m_showUnOwnedItems = value;
    RefreshDisplayItems();
}

void DebugFurnitureMenu::OnlyShowObtainablePopup(bool value) {
    m_showObtainableItems = value;
    RefreshDisplayItems();
}

void DebugFurnitureMenu::AddButtonPressed() {
    StartRoutine(UpdateInventory());
}

// Acts on the displayed entries alone, so the filters choose what is changed, and leaves placed
// props out. True queues one more of each, held or not; false queues the removal of all copies
// held.
void DebugFurnitureMenu::ToggleButtonPressed(bool value) {
    for (const auto& entry : m_displayedItems)
        if (!InUse(entry.PropID)) InventoryChanged(entry.PropID, value ? 1 : 0, false);
    StartRoutine(UpdateInventory());
    m_scrollGrid->ResetAll(true);
}

// Queues one random item for each unlocked space that has a candidate left. A candidate needs a
// blueprint and a prop, and must be either obtainable or not yet held. Two spaces that pick the
// same item still queue just one, because InventoryChanged overwrites.
void DebugFurnitureMenu::_ValidFurnitureButton() {
    const auto& spawner = GameContext::Instance()->SanctuaryPropSpawner;
    const auto& items = GameContext::Instance()->ItemManager;
    if (spawner) {
        for (const auto& space : spawner->PropSpaces()) {
            if (!space || !space->Unlocked()) continue;
            std::vector<ItemPtr> choices = space->ItemsOfCorrectType();
            // Walks from the back: erase returns the position after the removed item, and the
            // decrement then lands on the one before it. In [A, B, C], erasing C gives the end,
            // and the next step is B.
            for (auto it = choices.end(); it != choices.begin();) {
                --it;
                const auto blueprint = *it ? (*it)->GetBlueprintData() : nullptr;
                const int propID = PropIDOf(*it);
                const bool canUnlock = blueprint && items && !items->GetItemNodes(blueprint->BlueprintID, true).empty();
                if (!blueprint || propID < 0 || (!canUnlock && CurrentlyHasItem(propID))) it = choices.erase(it);
            }
            if (choices.empty()) continue;
            const int pick = Random::Shared().Range(0, static_cast<int>(choices.size()));
            InventoryChanged(PropIDOf(choices[pick]), 1, false);
        }
    }
    // Also sends changes that were already pending, even when no space gave an item.
    StartRoutine(UpdateInventory());
}

Routine DebugFurnitureMenu::UpdateInventory() {
    {
        // The inner block ends this scope once the server call is over, before the grid is
        // refreshed.
        const EnableInputScope scope(false, "Debug Inventory Update", true, 0.5f);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugInventoryService>()->ChangeInventory(
            m_currentItemQuantities);
    }
    RefreshDisplayItems();
    // Must follow the call that sends the map; left uncleared, the same changes would go out again
    // with the next send.
    m_currentItemQuantities.clear();
}
