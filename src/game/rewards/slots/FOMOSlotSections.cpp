/*
 * Builds the store's 3D cat stage and the two popups that confirm a purchase, one for furniture
 * and one for cats. Each popup takes its slot from the enter params, keeps it, fills its views
 * from the slot's reward and cost, and hands the purchase to the slot when confirmed. The stage
 * receives a cat, waits a frame in a routine and then shows it in an idle. A camera handle name
 * links stage and picture, so the cat popup must initialise its stage before it points its image
 * at that name.
 */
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
#include "game/hud/helpers/Utils.h"
#include "game/hud/items/ItemTagViews.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/ItemViews.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

// Looks the cat up through the reward's CustomCatID. A missing reward, an empty ID and an ID
// without a row all come back as null, so callers need a single null check.
CatPtr SlotCat(const FOMOSlot& slot) {
    if (!slot.ReceivedReward() || slot.ReceivedReward()->CustomCatID.empty()) return nullptr;
    const auto row = BalancingManager::Get<CatCustomBalancingData>().GetData(slot.ReceivedReward()->CustomCatID);
    return row ? CatData::FromCustom(*row) : nullptr;
}

VELMORA_TYPE(FOMOCat3DDisplayUI)
VELMORA_TYPE(ConfirmPurchasePopup)
VELMORA_TYPE(ConfirmCatPurchasePopup)

void FOMOCat3DDisplayUI::Describe(Type<FOMOCat3DDisplayUI>& type) {
    // Optional bindings are null-checked where they are used, while the required agent is
    // dereferenced directly, so changing one kind into the other also means changing the code
    // below.
    type.Required("catAgent", &FOMOCat3DDisplayUI::m_catAgent)
        .Optional("ui3DCamera", &FOMOCat3DDisplayUI::m_ui3DCamera)
        .Optional("kickToy", &FOMOCat3DDisplayUI::m_kickToy)
        .Optional("animationChoice", &FOMOCat3DDisplayUI::m_animationChoice)
        .Optional("idles", &FOMOCat3DDisplayUI::m_idles)
        .Optional("handleSuffix", &FOMOCat3DDisplayUI::m_handleSuffix);
}

// Slot index 2 gives "Slot2", and a null slot gives "Slotx". The stage's camera builds on this
// name too, so the format must stay the same for both ends.
std::string FOMOCat3DDisplayUI::HandleName(const FOMOSlot* slot) {
    return slot ? Format("Slot{0}", slot->SlotIndex()) : std::string("Slotx");
}

void FOMOCat3DDisplayUI::Init(const std::shared_ptr<FOMOSlot>& slot, const CatPtr& cat, int animOverride) {
    // With slot index 2 and a suffix of "_Big" the handle becomes "Slot2_Big"; with no suffix it
    // is the plain slot handle.
    m_cameraHandleName = HandleName(slot.get()) + m_handleSuffix;
    if (m_ui3DCamera) m_ui3DCamera->SetHandleName(m_cameraHandleName);
    // The agent goes dark before the new cat is known. OnEnable reads this inactive state as "not
    // yet brought out", and a null cat simply leaves the stage empty.
    m_catAgent->Object().SetActive(false);
    if (m_kickToy) m_kickToy->SetActive(false);
    m_cat = cat;
    // An earlier call's routine may still be waiting for its frame; left running, it would switch
    // the agent on even after the stage had been emptied.
    if (m_starting) StopRoutine(m_starting);
    if (!cat) return;
    m_catAgent->Initialise(cat);
    // The override is written into the field, so it also holds for later calls that pass a
    // negative value.
    if (animOverride >= 0) m_animationChoice = animOverride;
    // A stage that is resting under a popup brings its cat out when it wakes.
    if (Object().IsActiveInHierarchy()) m_starting = StartRoutine(StartIdle());
}

// Covers an Init that ran while the stage was inactive and so started nothing. If the agent is
// already switched on, waking the stage does not restart its idle.
void FOMOCat3DDisplayUI::OnEnable() {
    if (m_cat && !m_catAgent->Object().IsActiveSelf()) m_starting = StartRoutine(StartIdle());
}

// The agent takes a frame to dress the cat before it shows.
Routine FOMOCat3DDisplayUI::StartIdle() {
    co_await NextFrame();
    m_catAgent->Object().SetActive(true);
    m_catAgent->SetCanPet(true);
    // With two idles, choices 0 and 1 each play their entry; a choice of 2 or -1 plays none, yet
    // the cat still appears.
    if (m_animationChoice >= 0 && m_animationChoice < static_cast<int>(m_idles.size())) {
        m_catAgent->PlaySanctuaryIdleByIndex(m_idles[m_animationChoice]);
    }
    if (m_kickToy) m_kickToy->SetActive(m_animationChoice == 0);
    // Clears the handle so that the next Init does not try to stop a routine that has already
    // finished.
    m_starting = {};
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

// The slot is stored before it is checked, and the views are filled only once a first reward item
// is known to exist.
void ConfirmPurchasePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<ConfirmPurchaseParams>(viewEnterParams);
    m_slot = params ? params->Slot : nullptr;
    if (!m_slot || !m_slot->ReceivedReward() || m_slot->ReceivedReward()->Items.empty()) {
        Log::Error(LogID::FOMO, "FOMO Slot item not found!");
        return;
    }
    // Only the first item of the reward is presented, and its quantity fills the amount texts.
    const ItemQuantity item = m_slot->ReceivedReward()->Items.front();
    if (const auto data = BalancingManager::Get<ItemBalancingData>().GetItemFromID(item.ItemID)) {
        m_propDisplay->Init(data);
        m_itemName->Show(data);
        if (m_tagsContainer) m_tagsContainer->Show(data);
    }
    for (const auto& text : m_amountText) text->UpdateParameters(item.Quantity);
    const bool video = m_slot->CostType() == FOMOCostType::IVI;
    const bool premium = m_slot->CostType() == FOMOCostType::Premium;
    // The price is hidden for a video slot and for one without a cost row. Any type other than
    // Premium is passed on as Soft, which has no visible effect for a video because the container
    // is off.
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
    // A cat handed over in the params wins; otherwise it is built from the slot's reward. Past the
    // check below, params cannot be null, because m_slot came from them.
    const CatPtr cat = params && params->CatData ? params->CatData : m_slot ? SlotCat(*m_slot) : nullptr;
    if (!m_slot || !cat) {
        Log::Error(LogID::FOMO, "FOMO Slot cat not found!");
        return;
    }
    m_catComposite->Show(cat);
    // The popup's own stage, under a handle of its own, so that the card beneath keeps its still.
    m_3dCatDisplay->Init(m_slot, cat, params->AnimOverride);
    // CameraHandleName is set inside Init, so reading it any earlier would give the image an old
    // or empty name.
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

// Without params on entry m_slot is null, so the press does nothing and the popup stays open.
void ConfirmPurchasePopup::OnConfirm() {
    if (!m_slot) return;
    // A shortfall opens its popup over this one, which stays for when the player comes back.
    if (m_slot->BuySlot()) FlowManager::Instance()->ClosePopup();
}
