#include "game/rewards/slots/FOMOSlotSections.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/ServerTime.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/cats/CatData.h"
#include "game/rewards/store/StorePopup.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

const std::vector<std::shared_ptr<FOMOSlot>>& SlotsOf(bool cats) {
    static const std::vector<std::shared_ptr<FOMOSlot>> none;
    const auto manager = GameContext::Instance()->FOMOManager;
    if (!manager || !manager->UserFOMOState()) return none;
    const auto& state = *manager->UserFOMOState();
    const auto& slots = cats ? state.CatSlots : state.FurnitureSpots;
    return slots ? *slots : none;
}

CatPtr CatOf(const FOMOSlot& slot) {
    if (!slot.Reward || slot.Reward->CustomCatID.empty()) return nullptr;
    const auto row = BalancingManager::Get<CatCustomBalancingData>().GetData(slot.Reward->CustomCatID);
    return row ? row->ToCatData() : nullptr;
}

}  // namespace

VELMORA_TYPE(FOMOSlotCard)
VELMORA_TYPE(StorePopupFOMOTabUI)
VELMORA_TYPE(ConfirmPurchasePopup)

void FOMOSlotCard::Describe(Type<FOMOSlotCard>& type) {
    type.Optional("propCell", &FOMOSlotCard::m_propCell)
        .Optional("catPortrait", &FOMOSlotCard::m_catPortrait)
        .Optional("catName", &FOMOSlotCard::m_catName)
        .Optional("lockedText", &FOMOSlotCard::m_lockedText)
        .Optional("thanksText", &FOMOSlotCard::m_thanksText)
        .Required("cost", &FOMOSlotCard::m_cost)
        .Optional("buyButton", &FOMOSlotCard::m_buyButton)
        .Optional("soldOut", &FOMOSlotCard::m_soldOut)
        .Optional("locked", &FOMOSlotCard::m_locked)
        .Optional("videoButton", &FOMOSlotCard::m_videoButton)
        .Method("OnBuyPressed", &FOMOSlotCard::OnBuyPressed);
}

void FOMOSlotCard::Init(std::shared_ptr<FOMOSlot> slot) {
    m_slot = std::move(slot);
    if (!m_slot->Reward) return;
    const bool sold = m_slot->PurchasesLeft == 0;
    const bool locked = m_slot->IsLocked();
    const bool video = m_slot->CostType == FOMOCostType::IVI;
    if (m_propCell && !m_slot->Reward->Items.empty()) {
        const ItemQuantity item = m_slot->Reward->Items.front();
        if (const auto data = BalancingManager::Get<ItemBalancingData>().GetItemFromID(item.ItemID)) {
            m_propCell->Init(data, item.Quantity);
        }
    }
    const CatPtr cat = CatOf(*m_slot);
    if (m_propCell) m_propCell->Object().SetActive(!m_slot->Reward->Items.empty());
    if (m_catPortrait) m_catPortrait->Object().SetActive(cat != nullptr);
    if (m_catPortrait && cat) m_catPortrait->Show(cat);
    if (m_catName) m_catName->Object().SetActive(cat != nullptr);
    if (m_catName && cat) m_catName->UpdateParameters(cat->Name());
    if (m_thanksText && cat) m_thanksText->UpdateParameters(cat->Name());
    const bool premium = m_slot->CostType == FOMOCostType::Premium;
    m_cost->SetCostDataExclusive(premium ? CurrencyType::Premium : CurrencyType::Soft, m_slot->Price());
    m_cost->Object().SetActive(!video && !sold && !locked);
    if (m_videoButton) m_videoButton->SetActive(video && !sold && !locked);
    if (m_buyButton) m_buyButton->SetActive(!video && !sold && !locked);
    if (m_soldOut) m_soldOut->SetActive(sold);
    if (m_locked) m_locked->SetActive(locked && !sold);
    if (m_lockedText && locked) m_lockedText->UpdateParameters(m_slot->GetMinimumLockedLevel());
}

void FOMOSlotCard::OnBuyPressed() {
    if (!m_slot || m_slot->PurchasesLeft == 0 || m_slot->IsLocked()) return;
    const auto params = std::make_shared<ConfirmPurchasePopup::ConfirmPurchaseParams>();
    params->Slot = m_slot;
    FlowManager::Instance()->Trigger("GoToConfirmPurchasePopup", params);
}

void FOMOSlotCard::FreezeCat(bool frozen) {
    // A portrait is a still picture already; nothing moves beneath a popup.
    (void)frozen;
}

void StorePopupFOMOTabUI::Describe(Type<StorePopupFOMOTabUI>& type) {
    type.Base<StorePopupTabUI>()
        .Optional("catSlots", &StorePopupFOMOTabUI::m_catSlots)
        .Required("cardTemplate", &StorePopupFOMOTabUI::m_cardTemplate)
        .Optional("timerText", &StorePopupFOMOTabUI::m_timerText);
}

void StorePopupFOMOTabUI::OnEnable() {
    if (const auto manager = GameContext::Instance()->FOMOManager) {
        manager->OnFOMORefreshed.Subscribe(this, &StorePopupFOMOTabUI::Refresh);
    }
}

void StorePopupFOMOTabUI::OnDisable() {
    if (const auto manager = GameContext::Instance()->FOMOManager) manager->OnFOMORefreshed.Unsubscribe(this);
}

void StorePopupFOMOTabUI::Refresh() {
    if (!ShouldRefresh()) return;
    const auto& slots = SlotsOf(m_catSlots);
    const auto store = Object().GetComponentInParent<StorePopup>(Inactive::Include);
    const auto toggle = store ? store->GetToggle(m_tab) : nullptr;
    // A section without slots leaves the page, and its toggle the row.
    Object().SetActive(!slots.empty());
    if (toggle) toggle->Object().SetActive(!slots.empty());
    m_cardTemplate->Object().SetActive(false);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i == m_cards.size()) m_cards.push_back(Instantiate(m_cardTemplate, m_cardTemplate->Object().Parent()));
        m_cards[i]->Object().SetActive(true);
        m_cards[i]->Init(slots[i]);
    }
    for (size_t i = slots.size(); i < m_cards.size(); ++i) m_cards[i]->Object().SetActive(false);
}

void StorePopupFOMOTabUI::OnUpdate() {
    if (!m_timerText) return;
    const auto manager = GameContext::Instance()->FOMOManager;
    const auto& state = manager ? manager->UserFOMOState() : std::nullopt;
    const int64_t remaining = state && state->VisualExpireTime ? state->VisualExpireTime->GetTimeRemaining() : 0;
    if (remaining == m_cachedDisplayedTimerSeconds) return;
    m_cachedDisplayedTimerSeconds = remaining;
    m_timerText->UpdateParameters(Utils::GetTimeString(static_cast<double>(remaining), true, false));
}

void StorePopupFOMOTabUI::OnPopupLaunchedOver(const Handle<UIPopup>&) {
    for (const auto& card : m_cards) card->FreezeCat(true);
}

void StorePopupFOMOTabUI::OnFocusRegained() {
    for (const auto& card : m_cards) card->FreezeCat(false);
}

void ConfirmPurchasePopup::Describe(Type<ConfirmPurchasePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("card", &ConfirmPurchasePopup::m_card)
        .Method("BuyOnClick", &ConfirmPurchasePopup::BuyOnClick);
}

void ConfirmPurchasePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<ConfirmPurchaseParams>(viewEnterParams);
    m_slot = params ? params->Slot : nullptr;
    if (!m_slot || !m_slot->Reward) {
        Log::Error(LogID::FOMO, "FOMO Slot item not found!");
        return;
    }
    m_card->Init(m_slot);
}

void ConfirmPurchasePopup::BuyOnClick() {
    const auto manager = GameContext::Instance()->FOMOManager;
    if (!manager || !m_slot) return;
    // A shortfall opens its popup over this one, which stays for when the player comes back.
    if (manager->BuySlot(m_slot)) FlowManager::Instance()->ClosePopup();
}
