/*
 * Fills a prop cell from an item. Init stores the item and its blueprint row, and RefreshUI then
 * sets the badge, shows the item and derives the prop's state from the player's inventory.
 * RefreshUI works from what Init stored, so it can be repeated whenever quantities change. The two
 * derived cells add an amount with a "new" badge, and a click that opens the item's details.
 */
#include "game/hud/props/PropDisplayUI.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/params/ItemDetailsParams.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/props/PropViews.h"
#include "game/model/items/IPlacedProps.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(PropDisplayUI)
VELMORA_TYPE(PropDisplayAmountUI)
VELMORA_TYPE(PropDisplayStorageUI)

void PropDisplayUI::Describe(Type<PropDisplayUI>& type) {
    type.Base<ScrollGridObject>()
        .Required("itemComposite", &PropDisplayUI::m_itemComposite)
        .Optional("propStateComposite", &PropDisplayUI::m_propStateComposite)
        .Optional("badge", &PropDisplayUI::m_badge)
        .Optional("tooltip", &PropDisplayUI::m_tooltip)
        .Method("ToggleSelected", &PropDisplayUI::ToggleSelected)
        .Method("ToggleTooltip", &PropDisplayUI::ToggleTooltip);
}

void PropDisplayUI::Init(const ItemPtr& itemData) {
    if (!itemData) return Log::Error(LogID::UI, "PropDisplayUI not passed valid Item Data");

    m_itemData = itemData;
    // The row counts only if the records hold a prop as well. Otherwise the pointer becomes null,
    // which also drops the row of an item that the cell showed before.
    const auto records = itemData->GetPropAndBlueprintData();
    m_blueprintData = records && records->Prop ? records->Blueprint : nullptr;
    if (!m_blueprintData) {
        Log::Error(LogID::UI,
                   "PropDisplayUI not passed valid Item Data- unable to find Blueprint and Prop balancing data");
    }
    // Runs without a row too: the item is still shown, and only the state is skipped.
    RefreshUI();
}

void PropDisplayUI::RefreshUI() {
    if (!m_itemData) return;
    // Virtual, so a derived cell decides its own badges here; it needs the row that Init has
    // already stored.
    RefreshBadge();
    m_itemComposite->Show(m_itemData);
    // DeterminePropState dereferences the row, so it must not be called without one.
    if (m_blueprintData) SetPropStateValue(DeterminePropState());
}

void PropDisplayUI::RefreshIfMatching(int propID) {
    if (m_blueprintData && m_blueprintData->PropID == propID) RefreshUI();
}

void PropDisplayUI::SetPropStateValue(PropState state) {
    m_propState = state;
    if (m_propStateComposite) m_propStateComposite->Show(state);
}

PropState PropDisplayUI::DeterminePropState() const {
    const InventoryManager& inventory = InventoryManager::Current();
    const Balancing::BlueprintData& blueprint = *m_blueprintData;
    // Owning the prop outranks its parts: with one prop and twelve spare parts, the cell still
    // reports an owned state.
    if (inventory.GetItemQuantity(blueprint.PropID) > 0) {
        const auto home = AsInterface<IPlacedProps>(GameContext::Instance()->SanctuaryManager);
        const bool isPlaced = home->IsPropInUse(blueprint.PropID);
        return isPlaced ? PropState::OwnedEquipped : PropState::OwnedUnequipped;
    }

    const int parts = inventory.GetItemQuantity(blueprint.BlueprintID);
    // At a cost of 10, ten parts are enough and nine are not. The test for more than zero keeps a
    // cost of 0 from counting as enough when the player has no parts.
    if (parts > 0 && parts >= blueprint.ItemCostQuantity) return PropState::EnoughShards;
    // Looked up only when the parts fall short, to tell apart the two kinds of shortage.
    const bool isOnMap = !ItemManager::Current().GetItemNodes(blueprint.BlueprintID, true).empty();
    return isOnMap ? PropState::NotEnoughShardsSagaMap : PropState::NotEnoughShards;
}

void PropDisplayUI::RefreshBadge() {
    if (m_badge) m_badge->DisableAll();
}

void PropDisplayUI::ToggleTooltip() {
    if (!m_tooltip) return Log::Error(LogID::UI, "Cannot show toopltip, reference is null: {0}", Object().Name());
    m_tooltip->SetActive(!m_tooltip->IsActiveSelf());
}

void PropDisplayAmountUI::Describe(Type<PropDisplayAmountUI>& type) {
    type.Base<PropDisplayUI>().Required("amountText", &PropDisplayAmountUI::m_amountText);
}

// Hides the one-argument Init of the base rather than overriding it. The base is called last,
// because it ends in the refresh that sets this cell's badge.
void PropDisplayAmountUI::Init(const ItemPtr& itemData, int quantity) {
    m_currentAmount = quantity;
    // Hidden rather than emptied, so that the text keeps its key for the next blueprint that the cell shows.
    m_amountText->Object().SetActive(itemData && itemData->CheckItemIsOfType(ItemTypeID::Blueprint));
    m_amountText->UpdateParameters(quantity);
    PropDisplayUI::Init(itemData);
}

void PropDisplayAmountUI::RefreshBadge() {
    const auto& badging = GameContext::Instance()->BadgingManager;
    // Seen items are looked up by the prop's id, not the blueprint's, so parts of a prop already
    // seen are not marked. Without a row the result is false, which switches the badge off.
    const bool isNew = m_blueprintData && !badging->HaveSeenItem(m_blueprintData->PropID);
    if (Badge()) Badge()->SetBadgeActive(BadgeTypes::New, isNew);
}

void PropDisplayStorageUI::Describe(Type<PropDisplayStorageUI>& type) {
    type.Base<PropDisplayUI>().Method("ButtonOnClick", &PropDisplayStorageUI::ButtonOnClick);
}

void PropDisplayStorageUI::ButtonOnClick() {
    // A cell that has not been given an item ignores the click.
    if (ItemData())
        FlowManager::Instance()->Trigger("ItemDetails", std::make_shared<ItemDetailsParams>(ItemData()->ID));
}
