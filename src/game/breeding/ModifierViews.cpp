/*
 * Works out which breeding modifiers would be wasted on a pair, and fills the widgets that show
 * modifiers. A listing is filled by Initialize and reports its item id through OnSelect when
 * clicked; the slot is redrawn by each Populate call and keeps no modifier id of its own. Widget
 * parts registered as Optional may be missing, so they are checked before use.
 */
#include "game/breeding/ModifierViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/BreedingTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"

VELMORA_TYPE(ModifierListingUI)
VELMORA_TYPE(ModifierInProgressUI)

std::vector<int> BreedingModifiers::InvalidForPair(const CatData& mother, const CatData& father) {
    std::vector<int> invalid;
    for (const auto& row : BalancingManager::Get<BreedingModifierBalancingData>().Data()) {
        // Data02 is read as a gene type only for rows with this target, so the filter must come
        // before the cast. If both parents have gene 12 for that type the item is listed; with 12
        // and 15 it is not.
        if (row->Target != "parent_gene") continue;
        const auto type = static_cast<GeneType>(row->Data02);
        if (mother.Genes().GetGeneID(type) == father.Genes().GetGeneID(type)) invalid.push_back(row->ItemID);
    }
    return invalid;
}

void ModifierListingUI::Describe(Type<ModifierListingUI>& type) {
    type.Required("itemComposite", &ModifierListingUI::m_itemComposite)
        .Optional("canvasGroup", &ModifierListingUI::m_canvasGroup)
        .Optional("selectedState", &ModifierListingUI::m_selectedState)
        .Optional("button", &ModifierListingUI::m_button)
        .Method("OnClick", &ModifierListingUI::OnClick);
}

void ModifierListingUI::Initialize(int itemID) {
    // Drops the handlers of an earlier use, so a subscriber must be added after this call or it is
    // lost.
    OnSelect.Clear();
    m_itemID = itemID;
    m_itemComposite->Show(BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID));
    SetSelectedState(false);
    const int owned = InventoryManager::Current().GetItemQuantity(itemID);
    if (m_canvasGroup) m_canvasGroup->SetAlpha(owned < 1 ? 0.4f : 1);
    if (m_button) m_button->SetInteractable(owned > 0);
}

void ModifierListingUI::OnClick() {
    OnSelect.Raise(m_itemID);
}

void ModifierListingUI::SetSelectedState(bool selected) {
    if (m_selectedState) m_selectedState->SetActive(selected);
}

void ModifierInProgressUI::Describe(Type<ModifierInProgressUI>& type) {
    type.Optional("activeObject", &ModifierInProgressUI::m_activeObject)
        .Optional("inactiveObject", &ModifierInProgressUI::m_inactiveObject)
        .Optional("addButtonObject", &ModifierInProgressUI::m_addButtonObject)
        .Optional("hiddenAddButtonObject", &ModifierInProgressUI::m_hiddenAddButtonObject)
        .Optional("button", &ModifierInProgressUI::m_button)
        .Optional("itemComposite", &ModifierInProgressUI::m_itemComposite)
        .Optional("allowChange", &ModifierInProgressUI::m_allowChange);
}

// With item 7, changeable and interactable, the button itself stays off because the slot is
// filled, yet the add button shows. With id -1 and only interactable set, the button and both add
// objects are on.
void ModifierInProgressUI::Populate(int itemID, bool changeable, bool interactable) {
    const bool empty = itemID < 0;
    if (m_activeObject) m_activeObject->SetActive(!empty);
    if (m_inactiveObject) m_inactiveObject->SetActive(empty);
    const bool buttonInteractable = interactable && empty;
    if (m_button) m_button->SetInteractable(buttonInteractable);
    if (m_addButtonObject) m_addButtonObject->SetActive(changeable || buttonInteractable);
    if (m_hiddenAddButtonObject) m_hiddenAddButtonObject->SetActive(interactable && (empty || m_allowChange));
    if (!empty && m_itemComposite) {
        m_itemComposite->Show(BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID));
    }
}
