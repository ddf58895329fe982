/*
 * Fills a popup with one item, the saga node that offers it and a sell section. OnViewEnter and
 * the two browse methods go through ShowItem, which sets the item and calls Refresh; that fills in
 * the rest. Each change of quantity goes through SetSellQuantity, so the number, the price and the
 * sell button's state stay in step. Browsing relies on the list of the open InventoryScreen, as
 * the popup keeps none of its own.
 */
#include "game/sanctuary/furniture/ItemDetailsPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/ItemDetailsParams.h"
#include "game/app/params/SagaMapParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"
#include "game/model/items/ItemViews.h"
#include "game/sanctuary/furniture/InventoryScreen.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/kit/InterfaceSound.h"

namespace {

Resettable<Event<int, ItemPtr, int>> s_onItemSold;

/// The furthest unlocked node that offers the item, or else the first that will.
std::shared_ptr<const Balancing::SagaMapNodeData> FindNodeOffering(int itemID) {
    const auto& table = BalancingManager::Get<SagaMapNodeBalancingData>();
    const auto unlocked = ItemManager::Current().GetItemNodes(itemID, true);
    if (!unlocked.empty()) return table.GetDataByName(unlocked.back());
    // No unlocked node offers the item, so the full list decides. An item that no node offers
    // gives null, which hides the find text and button.
    const auto all = ItemManager::Current().GetItemNodes(itemID, false);
    return all.empty() ? nullptr : table.GetDataByName(all.front());
}

}  // namespace

VELMORA_TYPE(ItemDetailsPopup)

void ItemDetailsPopup::Describe(Type<ItemDetailsPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("itemComposite", &ItemDetailsPopup::m_itemComposite)
        .Required("propDisplayUI", &ItemDetailsPopup::m_propDisplayUI)
        .Required("standardItemNode", &ItemDetailsPopup::m_standardItemNode)
        .Required("findItemOnMapText", &ItemDetailsPopup::m_findItemOnMapText)
        .Optional("findItemButton", &ItemDetailsPopup::m_findItemButton)
        .Required("browseButtons", &ItemDetailsPopup::m_browseButtons)
        .Required("sellItemSection", &ItemDetailsPopup::m_sellItemSection)
        .Required("sellQuantityText", &ItemDetailsPopup::m_sellQuantityText)
        .Required("sellCost", &ItemDetailsPopup::m_sellCost)
        .Required("sellButton", &ItemDetailsPopup::m_sellButton)
        .Required("warningNode", &ItemDetailsPopup::m_warningNode)
        .Method("_IncreaseSellQuantity", &ItemDetailsPopup::_IncreaseSellQuantity)
        .Method("_DecreaseSellQuantity", &ItemDetailsPopup::_DecreaseSellQuantity)
        .Method("_SellQuantityChangeButtonHeld", &ItemDetailsPopup::_SellQuantityChangeButtonHeld)
        .Method("_Sell", &ItemDetailsPopup::_Sell)
        .Method("_NextItemOnClick", &ItemDetailsPopup::_NextItemOnClick)
        .Method("_PreviousItemOnClick", &ItemDetailsPopup::_PreviousItemOnClick)
        .Method("_GoToSagaMap", &ItemDetailsPopup::_GoToSagaMap);
}

Event<int, ItemPtr, int>& ItemDetailsPopup::OnItemSold() {
    return *s_onItemSold;
}

void ItemDetailsPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<ItemDetailsParams>(viewEnterParams);
    const ItemPtr item = params ? BalancingManager::Get<ItemBalancingData>().GetItemFromID(params->ItemID) : nullptr;
    // Missing params and an unknown ID both arrive here as null. The other methods use m_item
    // without a test, so entering must fail first.
    if (!item) throw std::invalid_argument("ItemDetailsPopup needs an item");
    const auto storage = InventoryScreen::Instance();
    // Decided once, on entering. With a single listed item both neighbours would be that item
    // itself, so there is nothing to browse.
    m_browseButtons->SetActive(storage && storage->Items().size() > 1);
    ShowItem(item);
}

void ItemDetailsPopup::ShowItem(const ItemPtr& item) {
    m_item = item;
    // A hold on the previous item must not swallow the first click on this one.
    m_steppedWhileHeld = false;
    const auto& badging = GameContext::Instance()->BadgingManager;
    if (!badging->HaveSeenItem(item->ID)) badging->ClearItemFromBadgeList(item->ID);
    Refresh();
}

void ItemDetailsPopup::Refresh() {
    const bool isFurniture = m_item->CheckItemIsOfType(ItemTypeID::Furniture);
    m_standardItemNode->SetActive(!isFurniture);
    m_propDisplayUI->Object().SetActive(isFurniture);
    m_itemComposite->Show(m_item);
    if (isFurniture) m_propDisplayUI->Init(m_item);
    UpdateFindItem();
    // A price of 0 still shows the section; only a negative SellSC hides it.
    m_sellItemSection->SetActive(HeldQuantity() > 0 && m_item->SellSC >= 0);
    // This matters after a sale too, since the old quantity may exceed what is left: selling 3 of
    // 4 leaves 1.
    SetSellQuantity(1);
}

void ItemDetailsPopup::UpdateFindItem() {
    m_nodeToFindAt = FindNodeOffering(m_item->ID);
    m_findItemOnMapText->Object().SetActive(m_nodeToFindAt != nullptr);
    // The one optional handle in Describe, hence the test.
    if (m_findItemButton) m_findItemButton->SetActive(m_nodeToFindAt != nullptr);
    // As the chapters list counts them.
    if (m_nodeToFindAt) m_findItemOnMapText->UpdateParameters(m_nodeToFindAt->ArcID, m_nodeToFindAt->ArcNodeID);
}

int ItemDetailsPopup::HeldQuantity() const {
    return InventoryManager::Current().GetItemQuantity(m_item->ID);
}

int ItemDetailsPopup::Proceeds() const {
    // Multiplied in 64 bits and then capped, because the product can exceed an int: 50,000 copies
    // at 50,000 each make 2,500,000,000, which becomes 2,147,483,647.
    return static_cast<int>(
        std::min<int64_t>(int64_t{m_sellQuantity} * m_item->SellSC, std::numeric_limits<int>::max()));
}

void ItemDetailsPopup::SetSellQuantity(int quantity) {
    m_sellQuantity = quantity;
    m_sellQuantityText->SetNumbers("{0:N0}", {quantity});
    m_sellCost->SetCostData({{.CurrencyType = CurrencyType::Soft, .Quantity = Proceeds(), .ForceIgnoreWallet = true}});

    // The copy that stands in the room must stay.
    const bool isPlaced = GameContext::Instance()->SanctuaryManager->IsPropInUse(m_item->ID);
    m_warningNode->SetActive(isPlaced);
    // An item that is not in use can be sold down to none. One in use must be of type Prop and
    // keep a copy back: with 3 held, 2 can be sold but 3 cannot. In use and of another type, it
    // cannot be sold at all.
    m_sellButton->SetInteractable(!isPlaced ||
                                  (m_item->CheckItemIsOfType(ItemTypeID::Prop) && quantity < HeldQuantity()));
}

void ItemDetailsPopup::_IncreaseSellQuantity() {
    // If the hold has already stepped, this click only clears the flag. After a short press the
    // flag is false and the click makes its one step.
    if (std::exchange(m_steppedWhileHeld, false)) return;
    // With 5 held, a click at 5 goes back to 1.
    SetSellQuantity(m_sellQuantity < HeldQuantity() ? m_sellQuantity + 1 : 1);
}

void ItemDetailsPopup::_DecreaseSellQuantity() {
    if (std::exchange(m_steppedWhileHeld, false)) return;
    // With 5 held, a click at 1 goes to 5.
    SetSellQuantity(m_sellQuantity > 1 ? m_sellQuantity - 1 : HeldQuantity());
}

void ItemDetailsPopup::_SellQuantityChangeButtonHeld(bool increase) {
    const int quantity = m_sellQuantity + (increase ? 1 : -1);
    // Returning before the flag is set means that a press which could not step at all still lets
    // its click wrap round.
    if (quantity < 1 || quantity > HeldQuantity()) return;
    m_steppedWhileHeld = true;
    SetSellQuantity(quantity);
}

Routine ItemDetailsPopup::_Sell() {
    // It lives in the routine's frame, so it spans the wait for the sale and ends on whichever
    // path the routine leaves by.
    const EnableInputScope blockInput(false, "Item Details Sell", true);
    if (!co_await InventoryManager::Current().SellInventoryItems(m_item->ID, m_sellQuantity)) co_return;
    PlayInterfaceSound("event:/UIGame/Currency/Coin");
    // Raised before Refresh, which sets m_sellQuantity back to 1 and would change both the
    // proceeds and the count reported.
    OnItemSold().Raise(Proceeds(), m_item, m_sellQuantity);
    // With the last one gone there is nothing left to show.
    if (HeldQuantity() <= 0) {
        ClosePopup();
        co_return;
    }
    Refresh();
}

void ItemDetailsPopup::_NextItemOnClick() {
    // The storage is looked up at each click, so if it is no longer open the click does nothing.
    if (const auto storage = InventoryScreen::Instance()) ShowItem(storage->GetNextItem(m_item));
}

void ItemDetailsPopup::_PreviousItemOnClick() {
    if (const auto storage = InventoryScreen::Instance()) ShowItem(storage->GetPreviousItem(m_item));
}

void ItemDetailsPopup::_GoToSagaMap() {
    // The node comes from the latest UpdateFindItem, so it matches the item now shown, even after
    // browsing.
    Trigger("GoToSagaMap", std::make_shared<SagaMapParams>(m_nodeToFindAt));
}
