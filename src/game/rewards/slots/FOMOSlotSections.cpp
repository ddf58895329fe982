#include "game/rewards/slots/FOMOSlotSections.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/ServerTime.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/items/ItemTagViews.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/ItemViews.h"
#include "game/rewards/slots/FurnitureSlotSection.h"
#include "game/rewards/store/StorePopup.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

const std::vector<std::shared_ptr<FOMOSlot>>& SlotsOf(bool cats) {
    static const std::vector<std::shared_ptr<FOMOSlot>> none;
    const auto manager = GameContext::Instance()->FOMOManager;
    if (!manager || !manager->UserFOMOState()) return none;
    const auto& state = *manager->UserFOMOState();
    const auto& slots = cats ? state.CatSlots() : state.FurnitureSpots();
    return slots ? *slots : none;
}

CatPtr CatOf(const FOMOSlot& slot) {
    if (!slot.ReceivedReward() || slot.ReceivedReward()->CustomCatID.empty()) return nullptr;
    const auto row = BalancingManager::Get<CatCustomBalancingData>().GetData(slot.ReceivedReward()->CustomCatID);
    return row ? row->ToCatData() : nullptr;
}

}  // namespace

VELMORA_TYPE(FOMOCat3DDisplayUI)
VELMORA_TYPE(FOMOSlotCard)
VELMORA_TYPE(StorePopupFOMOTabUI)
VELMORA_TYPE(ConfirmPurchasePopup)
VELMORA_TYPE(ConfirmCatPurchasePopup)

void FOMOCat3DDisplayUI::Describe(Type<FOMOCat3DDisplayUI>& type) {
    type.Required("catAgent", &FOMOCat3DDisplayUI::m_catAgent)
        .Optional("ui3DCamera", &FOMOCat3DDisplayUI::m_ui3DCamera)
        .Optional("kickToy", &FOMOCat3DDisplayUI::m_kickToy)
        .Optional("animationChoice", &FOMOCat3DDisplayUI::m_animationChoice)
        .Optional("idles", &FOMOCat3DDisplayUI::m_idles)
        .Optional("handleSuffix", &FOMOCat3DDisplayUI::m_handleSuffix);
}

std::string FOMOCat3DDisplayUI::HandleName(const FOMOSlot* slot) {
    return slot ? Format("Slot{0}", slot->SlotIndex()) : std::string("Slotx");
}

void FOMOCat3DDisplayUI::Init(const std::shared_ptr<FOMOSlot>& slot, const CatPtr& cat, int animOverride) {
    m_cameraHandleName = HandleName(slot.get()) + m_handleSuffix;
    if (m_ui3DCamera) m_ui3DCamera->SetHandleName(m_cameraHandleName);
    m_catAgent->Object().SetActive(false);
    if (m_kickToy) m_kickToy->SetActive(false);
    m_cat = cat;
    if (m_starting) StopRoutine(m_starting);
    if (!cat) return;
    m_catAgent->Initialise(cat);
    if (animOverride >= 0) m_animationChoice = animOverride;
    // A stage that is resting under a popup brings its cat out when it wakes.
    if (Object().IsActiveInHierarchy()) m_starting = StartRoutine(StartIdle());
}

void FOMOCat3DDisplayUI::OnEnable() {
    if (m_cat && !m_catAgent->Object().IsActiveSelf()) m_starting = StartRoutine(StartIdle());
}

// The agent takes a frame to dress the cat before it shows.
Routine FOMOCat3DDisplayUI::StartIdle() {
    co_await NextFrame();
    m_catAgent->Object().SetActive(true);
    m_catAgent->SetCanPet(true);
    if (m_animationChoice >= 0 && m_animationChoice < static_cast<int>(m_idles.size())) {
        m_catAgent->PlaySanctuaryIdleByIndex(m_idles[m_animationChoice]);
    }
    if (m_kickToy) m_kickToy->SetActive(m_animationChoice == 0);
    m_starting = {};
}

void FOMOSlotCard::Describe(Type<FOMOSlotCard>& type) {
    type.Optional("propCell", &FOMOSlotCard::m_propCell)
        .Optional("catPortrait", &FOMOSlotCard::m_catPortrait)
        .Optional("ui3DImage", &FOMOSlotCard::m_ui3DImage)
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

void FOMOSlotCard::Init(std::shared_ptr<FOMOSlot> slot, Handle<FOMOCat3DDisplayUI> stage) {
    // The same offer in a new message keeps its cat where it stands, and a still of it under a popup.
    const bool sameOffer = m_slot && slot && m_stage == stage && m_slot->SlotIndex() == slot->SlotIndex() &&
                           m_slot->FomoID() == slot->FomoID() && m_slot->BucketContentID() == slot->BucketContentID() &&
                           m_slot->BucketContentNum() == slot->BucketContentNum() &&
                           (m_slot->PurchasesLeft() == 0) == (slot->PurchasesLeft() == 0);
    m_slot = std::move(slot);
    m_stage = std::move(stage);
    if (!m_slot->ReceivedReward()) return;
    const bool sold = m_slot->PurchasesLeft() == 0;
    const bool locked = m_slot->IsLocked();
    const bool video = m_slot->CostType() == FOMOCostType::IVI;
    if (m_propCell && !m_slot->ReceivedReward()->Items.empty()) {
        const ItemQuantity item = m_slot->ReceivedReward()->Items.front();
        if (const auto data = BalancingManager::Get<ItemBalancingData>().GetItemFromID(item.ItemID)) {
            m_propCell->Init(data, item.Quantity);
        }
    }
    const CatPtr cat = CatOf(*m_slot);
    m_cat = cat;
    if (m_propCell) m_propCell->Object().SetActive(!m_slot->ReceivedReward()->Items.empty());
    // A cat stands live on its stage; once adopted, or without a stage, it keeps to its portrait.
    const bool live = m_stage && m_ui3DImage;
    const bool portrait = cat && (!live || sold);
    if (m_catPortrait) m_catPortrait->Object().SetActive(portrait);
    if (m_catPortrait && portrait) m_catPortrait->Show(cat);
    if (live && !sameOffer) {
        m_stage->Init(m_slot, sold ? nullptr : cat, -1);
        m_ui3DImage->Object().SetActive(cat && !sold);
        m_ui3DImage->SetTargetHandleName(FOMOCat3DDisplayUI::HandleName(m_slot.get()));
    }
    if (const auto composite = Object().GetComponent<CatComposite>(); composite && cat) composite->Show(cat);
    if (m_catName) m_catName->Object().SetActive(cat != nullptr);
    if (m_catName && cat) m_catName->UpdateParameters(cat->Name());
    if (m_thanksText && cat) m_thanksText->UpdateParameters(cat->Name());
    const bool premium = m_slot->CostType() == FOMOCostType::Premium;
    m_cost->SetCostDataExclusive(premium ? CurrencyType::Premium : CurrencyType::Soft, m_slot->Price());
    m_cost->Object().SetActive(!video && !sold && !locked);
    if (m_videoButton) m_videoButton->SetActive(video && !sold && !locked);
    if (m_buyButton) m_buyButton->SetActive(!video && !sold && !locked);
    if (m_soldOut) m_soldOut->SetActive(sold);
    if (m_locked) m_locked->SetActive(locked && !sold);
    if (m_lockedText && locked) m_lockedText->UpdateParameters(m_slot->GetMinimumLockedLevel());
}

void FOMOSlotCard::OnBuyPressed() {
    if (!m_slot || m_slot->PurchasesLeft() == 0 || m_slot->IsLocked()) return;
    if (m_cat) {
        const auto params = std::make_shared<ConfirmCatPurchasePopup::EnterParams>();
        params->Slot = m_slot;
        params->CatData = m_cat;
        params->AnimOverride = m_stage ? m_stage->AnimationChoice() : -1;
        FlowManager::Instance()->Trigger("GoToConfirmCatPurchasePopup", params);
        return;
    }
    const auto params = std::make_shared<ConfirmPurchasePopup::ConfirmPurchaseParams>();
    params->Slot = m_slot;
    FlowManager::Instance()->Trigger("GoToConfirmPurchasePopup", params);
}

void FOMOSlotCard::FreezeCat(bool frozen) {
    // Beneath a popup the card keeps a still of its cat, and the stage rests.
    if (m_ui3DImage && m_ui3DImage->Object().IsActiveInHierarchy()) m_ui3DImage->SetFrozen(frozen);
}

void StorePopupFOMOTabUI::Describe(Type<StorePopupFOMOTabUI>& type) {
    type.Base<StorePopupTabUI>()
        .Optional("catSlots", &StorePopupFOMOTabUI::m_catSlots)
        .Required("cardTemplate", &StorePopupFOMOTabUI::m_cardTemplate)
        .Optional("3dUIPrimaryTemplate", &StorePopupFOMOTabUI::m_3dUIPrimaryTemplate)
        .Optional("3dUISecondaryTemplate", &StorePopupFOMOTabUI::m_3dUISecondaryTemplate)
        .Optional("3DScenePadding", &StorePopupFOMOTabUI::m_3DScenePadding)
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
        m_cards[i]->Init(slots[i], m_catSlots ? StageFor(i) : nullptr);
    }
    for (size_t i = slots.size(); i < m_cards.size(); ++i) m_cards[i]->Object().SetActive(false);
}

Handle<FOMOCat3DDisplayUI> StorePopupFOMOTabUI::StageFor(size_t index) {
    while (m_3dPool.size() <= index) {
        const size_t k = m_3dPool.size();
        const auto& original = k == 0 || !m_3dUISecondaryTemplate ? m_3dUIPrimaryTemplate : m_3dUISecondaryTemplate;
        if (!original) return nullptr;
        const auto stage = Instantiate(original, original->Object().Parent());
        stage->Object().SetName(Format("{0} (Slot {1})", original->Object().Name(), k));
        stage->Object().SetLocalPosition(original->Object().LocalPosition() +
                                         Vec3(m_3DScenePadding * static_cast<float>(k), 0, 0));
        stage->Object().SetActive(true);
        m_3dPool.push_back(stage);
    }
    return m_3dPool[index];
}

void StorePopupFOMOTabUI::SetVisibleState(bool visible) {
    StorePopupTabUI::SetVisibleState(visible);
    if (!m_catSlots || m_previousVisible == visible) return;
    m_previousVisible = visible;
    // Out of sight, the cats' stages rest.
    for (const auto& stage : m_3dPool) {
        if (stage) stage->Object().SetActive(visible);
    }
    if (visible) Refresh();
}

void StorePopupFOMOTabUI::OnUpdate() {
    if (m_timerText) UpdateFOMOCountdown(*m_timerText, m_cachedDisplayedTimerSeconds);
}

void StorePopupFOMOTabUI::OnPopupLaunchedOver(const Handle<UIPopup>&) {
    for (const auto& card : m_cards) card->FreezeCat(true);
    // The stills stay on the cards; the stages, and their lights, give way to whatever the popup shows.
    if (const auto root = StagesRoot()) root->SetActive(false);
}

void StorePopupFOMOTabUI::OnFocusRegained() {
    if (const auto root = StagesRoot()) root->SetActive(true);
    for (const auto& card : m_cards) card->FreezeCat(false);
}

Handle<SceneObject> StorePopupFOMOTabUI::StagesRoot() const {
    return m_3dUIPrimaryTemplate ? m_3dUIPrimaryTemplate->Object().Parent() : nullptr;
}

void ConfirmPurchasePopup::Describe(Type<ConfirmPurchasePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("propDisplay", &ConfirmPurchasePopup::m_propDisplay)
        .Required("itemName", &ConfirmPurchasePopup::m_itemName)
        .Optional("tagsContainer", &ConfirmPurchasePopup::m_tagsContainer)
        .Required("costContainer", &ConfirmPurchasePopup::m_costContainer)
        .Required("purchaseButton", &ConfirmPurchasePopup::m_purchaseButton)
        .Required("iviButton", &ConfirmPurchasePopup::m_iviButton)
        .Optional("amountText", &ConfirmPurchasePopup::m_amountText)
        .Method("OnConfirm", &ConfirmPurchasePopup::OnConfirm);
}

void ConfirmPurchasePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<ConfirmPurchaseParams>(viewEnterParams);
    m_slot = params ? params->Slot : nullptr;
    if (!m_slot || !m_slot->ReceivedReward() || m_slot->ReceivedReward()->Items.empty()) {
        Log::Error(LogID::FOMO, "FOMO Slot item not found!");
        return;
    }
    const ItemQuantity item = m_slot->ReceivedReward()->Items.front();
    if (const auto data = BalancingManager::Get<ItemBalancingData>().GetItemFromID(item.ItemID)) {
        m_propDisplay->Init(data);
        m_itemName->Show(data);
        if (m_tagsContainer) m_tagsContainer->Show(data);
    }
    for (const auto& text : m_amountText) text->UpdateParameters(item.Quantity);
    const bool video = m_slot->CostType() == FOMOCostType::IVI;
    const bool premium = m_slot->CostType() == FOMOCostType::Premium;
    m_costContainer->Object().SetActive(!video && m_slot->GetCost());
    m_costContainer->SetCostDataExclusive(premium ? CurrencyType::Premium : CurrencyType::Soft, m_slot->Price());
    m_iviButton->SetActive(video);
    m_purchaseButton->SetActive(!video);
}

void ConfirmCatPurchasePopup::Describe(Type<ConfirmCatPurchasePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("costContainer", &ConfirmCatPurchasePopup::m_costContainer)
        .Required("catComposite", &ConfirmCatPurchasePopup::m_catComposite)
        .Required("3dCatDisplay", &ConfirmCatPurchasePopup::m_3dCatDisplay)
        .Optional("ui3DImage", &ConfirmCatPurchasePopup::m_ui3DImage)
        .Optional("localiseAdoptText", &ConfirmCatPurchasePopup::m_localiseAdoptText)
        .Method("OnConfirm", &ConfirmCatPurchasePopup::OnConfirm);
}

void ConfirmCatPurchasePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    m_slot = params ? params->Slot : nullptr;
    const CatPtr cat = params && params->CatData ? params->CatData : m_slot ? CatOf(*m_slot) : nullptr;
    if (!m_slot || !cat) {
        Log::Error(LogID::FOMO, "FOMO Slot cat not found!");
        return;
    }
    m_catComposite->Show(cat);
    // The popup's own stage, under a handle of its own, so that the card beneath keeps its still.
    m_3dCatDisplay->Init(m_slot, cat, params->AnimOverride);
    if (m_ui3DImage) m_ui3DImage->SetTargetHandleName(m_3dCatDisplay->CameraHandleName());
    if (m_localiseAdoptText) m_localiseAdoptText->UpdateParameters(cat->Name());
    const bool premium = m_slot->CostType() == FOMOCostType::Premium;
    m_costContainer->SetCostDataExclusive(premium ? CurrencyType::Premium : CurrencyType::Soft, m_slot->Price());
}

void ConfirmCatPurchasePopup::OnConfirm() {
    if (!m_slot) return;
    // When the player is short, the shortfall popup opens over this one, which stays for when they come back.
    if (m_slot->BuySlot()) FlowManager::Instance()->ClosePopup();
}

void ConfirmPurchasePopup::OnConfirm() {
    if (!m_slot) return;
    // A shortfall opens its popup over this one, which stays for when the player comes back.
    if (m_slot->BuySlot()) FlowManager::Instance()->ClosePopup();
}
