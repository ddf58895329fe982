/*
 * Shows the cat slots of the current FOMO set as cards in the store, each paired with a 3D stage
 * that its picture looks at by handle name. The tab's Refresh runs when the manager announces new
 * data or the tab comes into sight; it takes cards from two pools, open and claimed, and a stage
 * from a third pool by slot position, then hands slot and stage to the card's Init. Pooled objects
 * are hidden rather than destroyed, so Init must cope with a card that showed another slot before.
 * Visibility, popups and the information side all decide whether a stage runs or its card holds a
 * still.
 */
#include "game/rewards/slots/CatSlotSection.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/input/Input.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/model/cats/CatComposite.h"
#include "game/rewards/slots/FOMOSlotSections.h"
#include "game/rewards/slots/FurnitureSlotSection.h"
#include "game/rewards/store/StorePopup.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

// A slot whose reward could not be read has no reward at all, so that is tested before the cat's
// id.
bool HasCat(const FOMOSlot& slot) {
    return slot.ReceivedReward() && !slot.ReceivedReward()->CustomCatID.empty();
}

/// Whether two slots of two messages are the same offer, in the same state.
bool SameOffer(const FOMOSlot& a, const FOMOSlot& b) {
    // The number of purchases left counts only as some or none: going from 3 to 2 is the same
    // offer, going from 1 to 0 is not.
    return a.SlotIndex() == b.SlotIndex() && a.FomoID() == b.FomoID() && a.BucketContentID() == b.BucketContentID() &&
           a.BucketContentNum() == b.BucketContentNum() && (a.PurchasesLeft() == 0) == (b.PurchasesLeft() == 0);
}

// The first touch that is not an emulated pinch decides alone; later touches are not looked at,
// and without touches the answer is false.
bool PrimaryPointerReleased() {
    for (const auto& touch : Input::Touches()) {
        if (!touch.isEmulatedPinch) return touch.phase == TouchPhase::Ended;
    }
    return false;
}

}  // namespace

VELMORA_TYPE(FOMOCatSlotDisplayUI)
VELMORA_TYPE(FOMOCatSlotClaimedUI)
VELMORA_TYPE(StorePopupCatTabUI)

void FOMOCatSlotDisplayUI::Describe(Type<FOMOCatSlotDisplayUI>& type) {
    // The optional parts can be absent from a card's layout, so the code tests each single one
    // before use; the required ones are used untested.
    type.Required("catComposite", &FOMOCatSlotDisplayUI::m_catComposite)
        .Required("costComposite", &FOMOCatSlotDisplayUI::m_costComposite)
        .Optional("animaton", &FOMOCatSlotDisplayUI::m_animaton)
        .Required("ui3DImage", &FOMOCatSlotDisplayUI::m_ui3DImage)
        .Optional("newGeneBadges", &FOMOCatSlotDisplayUI::m_newGeneBadges)
        .Optional("buyButton", &FOMOCatSlotDisplayUI::m_buyButton)
        .Optional("locked", &FOMOCatSlotDisplayUI::m_locked)
        .Optional("lockedText", &FOMOCatSlotDisplayUI::m_lockedText)
        .Method("_OnBuyPressed", &FOMOCatSlotDisplayUI::_OnBuyPressed)
        .Method("_OnInfoButtonPressed", &FOMOCatSlotDisplayUI::_OnInfoButtonPressed)
        .Method("_OnCloseInfoButtonPressed", &FOMOCatSlotDisplayUI::_OnCloseInfoButtonPressed)
        .Method("PlayNewGeneBadges", &FOMOCatSlotDisplayUI::PlayNewGeneBadges);
}

// Whether the cat is already standing must be worked out before the members are overwritten, since
// it compares the old slot and stage with the new ones. The stage must also still carry this
// slot's handle name, because a pooled stage may have been given to another slot since.
void FOMOCatSlotDisplayUI::Init(std::shared_ptr<FOMOSlot> slot, Handle<FOMOCat3DDisplayUI> cat3DScene) {
    // The same offer in a new message keeps its cat where it stands, rather than dressing it again.
    const bool standing = m_slot && slot && m_3dScene == cat3DScene && cat3DScene && cat3DScene->Cat() &&
                          cat3DScene->CameraHandleName() == FOMOCat3DDisplayUI::HandleName(slot.get()) &&
                          SameOffer(*m_slot, *slot);
    m_slot = std::move(slot);
    m_3dScene = std::move(cat3DScene);
    if (!HasCat(*m_slot)) {
        Log::Error(LogID::FOMO, "FOMO Slot does not have a cat!");
        return;
    }
    // A standing cat keeps its data object too, so the card, the stage and the purchase popup go
    // on sharing one cat.
    if (!standing || !m_catData) m_catData = SlotCat(*m_slot);
    m_catComposite->Show(m_catData);
    if (m_3dScene && !standing) m_3dScene->Init(m_slot, m_catData, -1);
    // The name comes from the slot, and the stage's camera goes by the same name, which is how the
    // picture finds its own stage among several.
    m_ui3DImage->SetTargetHandleName(FOMOCat3DDisplayUI::HandleName(m_slot.get()));
    // Turned over, the card keeps its still.
    if (m_infoPanelOpen) FreezeCat(true);
    const bool locked = m_slot->IsLocked();
    // Price and buy button give way together to the locked sign, and come back when a later Init
    // finds the level reached.
    m_costComposite->Object().SetActive(!locked);
    if (m_buyButton) m_buyButton->SetActive(!locked);
    if (m_locked) m_locked->SetActive(locked);
    if (m_lockedText && locked) m_lockedText->UpdateParameters(m_slot->GetMinimumLockedLevel());
    const bool premium = m_slot->CostType() == FOMOCostType::Premium;
    // A slot without a cost row shows no price.
    if (m_slot->GetCost()) {
        m_costComposite->SetCostDataExclusive(premium ? CurrencyType::Premium : CurrencyType::Soft, m_slot->Price());
    } else {
        // The empty list clears the price that a reused card may still show from its previous
        // slot.
        m_costComposite->SetCostData(CostList{});
    }
}

// The stage is not a child that follows the card's own state here, so it is switched separately.
void FOMOCatSlotDisplayUI::ToggleVisible(bool yes) {
    Object().SetActive(yes);
    if (m_3dScene) m_3dScene->Object().SetActive(yes);
}

// A picture that is not active in the scene is left as it is, so a call for a hidden card has no
// effect and is not remembered.
void FOMOCatSlotDisplayUI::FreezeCat(bool frozen) {
    if (m_ui3DImage->Object().IsActiveInHierarchy()) m_ui3DImage->SetFrozen(frozen);
}

// Resetting on each enabling lets the badges play again when the card comes back.
void FOMOCatSlotDisplayUI::OnEnable() {
    for (const auto& badge : m_newGeneBadges) badge->ResetFlag();
}

// Releases are ignored while a clip plays, so a tap made during the turn does not turn the card
// straight back.
void FOMOCatSlotDisplayUI::OnUpdate() {
    // A tap anywhere, once the card has turned, turns it back.
    if (!m_infoPanelOpen || (m_animaton && m_animaton->IsPlaying()) || !PrimaryPointerReleased()) return;
    _OnCloseInfoButtonPressed();
}

void FOMOCatSlotDisplayUI::PlayAnimation(const std::string& name) {
    if (m_animaton) m_animaton->Play(name);
}

// Sold-out and locked slots are refused here as well, whatever the button shows. The popup
// receives the card's own cat data and the stage's current animation choice, or -1 without a
// stage, so it can show the same cat.
void FOMOCatSlotDisplayUI::_OnBuyPressed() {
    if (!m_slot || m_slot->PurchasesLeft() == 0 || m_slot->IsLocked()) return;
    const auto params = std::make_shared<ConfirmCatPurchasePopup::EnterParams>();
    params->Slot = m_slot;
    params->CatData = m_catData;
    params->AnimOverride = m_3dScene ? m_3dScene->AnimationChoice() : -1;
    FlowManager::Instance()->Trigger("GoToConfirmCatPurchasePopup", params);
    PlayAnimation("PropDisplayCustomise_Tap");
}

void FOMOCatSlotDisplayUI::_OnInfoButtonPressed() {
    // The flag stays set while the card is turned, and Init and OnFocusRegained read it to keep
    // the picture still.
    m_infoPanelOpen = true;
    FreezeCat(true);
    PlayAnimation("CatFomoInfoFlip");
    PlayNewGeneBadges();
}

void FOMOCatSlotDisplayUI::PlayNewGeneBadges() {
    for (const auto& badge : m_newGeneBadges) badge->PlayNewAnimation();
}

void FOMOCatSlotDisplayUI::_OnCloseInfoButtonPressed() {
    // The flag must fall before Init runs, or Init would freeze the picture again. Slot and stage
    // are passed by value, so handing Init the card's own members is fine although it moves from
    // its parameters.
    m_infoPanelOpen = false;
    if (m_slot) Init(m_slot, m_3dScene);
    PlayAnimation("CatFomoInfoFlipReverse");
}

void FOMOCatSlotClaimedUI::Describe(Type<FOMOCatSlotClaimedUI>& type) {
    type.Required("thankYouPurchaseText", &FOMOCatSlotClaimedUI::m_thankYouPurchaseText)
        .Required("ui3DImage", &FOMOCatSlotClaimedUI::m_ui3DImage)
        .Optional("catComposite", &FOMOCatSlotClaimedUI::m_catComposite);
}

void FOMOCatSlotClaimedUI::Init(std::shared_ptr<FOMOSlot> slot, Handle<FOMOCat3DDisplayUI> cat3DScene) {
    m_slot = std::move(slot);
    m_cat3DScene = std::move(cat3DScene);
    if (!HasCat(*m_slot)) {
        Log::Error(LogID::FOMO, "Locked FOMO Slot does not have a cat!");
        return;
    }
    m_ui3DImage->SetTargetHandleName(FOMOCat3DDisplayUI::HandleName(m_slot.get()));
    // The cat has gone home with the player: its stage stands empty, and the card keeps one still of it.
    if (m_cat3DScene) m_cat3DScene->Init(m_slot, nullptr, -1);
    // The freeze is asked for after the picture has its target and the stage has been emptied, so
    // the still does not show the cat or another slot's stage.
    m_ui3DImage->SetFrozenAfterNext(true);
    m_catData = SlotCat(*m_slot);
    // Without cat data the thanks keep their previous text, since there is no name to put in.
    if (!m_catData) return;
    if (m_catComposite) m_catComposite->Show(m_catData);
    m_thankYouPurchaseText->UpdateParameters(m_catData->Name());
}

void StorePopupCatTabUI::Describe(Type<StorePopupCatTabUI>& type) {
    type.Base<StorePopupTabUI>()
        .Optional("3DScenePadding", &StorePopupCatTabUI::m_3DScenePadding)
        .Required("3dUIPrimaryTemplate", &StorePopupCatTabUI::m_3dUIPrimaryTemplate)
        .Required("3dUISecondaryTemplate", &StorePopupCatTabUI::m_3dUISecondaryTemplate)
        .Required("unlockedUITemplate", &StorePopupCatTabUI::m_unlockedUITemplate)
        .Required("claimedUITemplate", &StorePopupCatTabUI::m_claimedUITemplate)
        .Optional("expireTimerText", &StorePopupCatTabUI::m_expireTimerText)
        .Required("slotContainer", &StorePopupCatTabUI::m_slotContainer);
}

void StorePopupCatTabUI::OnCreate() {
    // The search includes inactive parents, because the store popup may be hidden when the tab is
    // created.
    m_storePopup = Object().GetComponentInParent<StorePopup>(Inactive::Include);
    for (const auto& child : m_slotContainer->Children()) child->SetActive(false);
    if (const auto manager = GameContext::Instance()->FOMOManager) {
        manager->OnFOMORefreshed.Subscribe(this, &StorePopupCatTabUI::Refresh);
    }
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &StorePopupCatTabUI::ReformatCountdown);
}

// Held while the section is away too, so that the next set with cats brings it back.
void StorePopupCatTabUI::OnDestroy() {
    if (const auto manager = GameContext::Instance()->FOMOManager) manager->OnFOMORefreshed.Unsubscribe(this);
}

// Runs again for every announced set, so it must bring cards, stages and order into line whatever
// the previous set looked like.
void StorePopupCatTabUI::Refresh() {
    if (!ShouldRefresh()) return;
    const auto manager = GameContext::Instance()->FOMOManager;
    const auto& state = manager ? manager->UserFOMOState() : std::nullopt;
    static const std::vector<std::shared_ptr<FOMOSlot>> none;
    const auto& slots = state && state->CatSlots() ? *state->CatSlots() : none;
    const auto toggle = m_storePopup ? m_storePopup->GetToggle(m_tab) : nullptr;
    // A set without cats takes the section off the page, and its toggle off the row.
    Object().SetActive(!slots.empty());
    if (toggle) toggle->Object().SetActive(!slots.empty());
    if (slots.empty()) return;

    // Each counter is the next free place in its pool, while k is the place on the page. For open,
    // claimed, open, the cards are open 0, claimed 0 and open 1, with stages 0, 1 and 2.
    size_t unlocked = 0, claimed = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        const auto& slot = slots[k];
        const auto stage = StageAt(k, *slot);
        SceneObject* card = nullptr;
        // Only 0 means sold out. The -1 of a message that gave no number counts as open.
        if (slot->PurchasesLeft() != 0) {
            if (unlocked == m_unlockedUIPool.size()) {
                const auto made = Instantiate(m_unlockedUITemplate, m_slotContainer);
                made->Object().SetName(Format("{0} (Slot {1})", m_unlockedUITemplate->Object().Name(), unlocked + 1));
                m_unlockedUIPool.push_back(made);
            }
            const auto& open = m_unlockedUIPool[unlocked++];
            open->Init(slot, stage);
            open->ToggleVisible(true);
            // ToggleVisible has just switched the stage on, so a tab out of sight must switch it
            // off again. Before the first SetVisibleState the optional is empty, which does not
            // equal false, and the stage stays on.
            if (m_previousVisible == false) stage->Object().SetActive(false);
            card = &open->Object();
        } else {
            if (claimed == m_claimedUIPool.size()) {
                m_claimedUIPool.push_back(Instantiate(m_claimedUITemplate, m_slotContainer));
            }
            const auto& sold = m_claimedUIPool[claimed++];
            sold->Object().SetActive(true);
            sold->Init(slot, stage);
            card = &sold->Object();
        }
        // Pool order differs from slot order once open and claimed cards mix, so each card is
        // moved to its slot's position.
        card->SetSiblingIndex(static_cast<int>(k));
    }
    // Cards beyond those used belong to an earlier, larger set; they are hidden and wait for
    // reuse.
    for (size_t i = unlocked; i < m_unlockedUIPool.size(); ++i) m_unlockedUIPool[i]->Object().SetActive(false);
    for (size_t i = claimed; i < m_claimedUIPool.size(); ++i) m_claimedUIPool[i]->Object().SetActive(false);
}

Handle<FOMOCat3DDisplayUI> StorePopupCatTabUI::StageAt(size_t k, const FOMOSlot& slot) {
    // The first stage copies the primary template and the others the secondary one. With a padding
    // of 10, the stage at index 2 stands 20 units along x from its template, out of its
    // neighbours' way. The slot number in the name is that of the slot the stage was first made
    // for.
    while (m_3dPool.size() <= k) {
        const size_t index = m_3dPool.size();
        const auto& original = index == 0 ? m_3dUIPrimaryTemplate : m_3dUISecondaryTemplate;
        const auto stage = Instantiate(original, original->Object().Parent());
        stage->Object().SetName(Format("{0} (Slot {1})", original->Object().Name(), slot.SlotIndex()));
        stage->Object().SetLocalPosition(original->Object().LocalPosition() +
                                         Vec3(m_3DScenePadding * static_cast<float>(index), 0, 0));
        stage->Object().SetActive(m_previousVisible != false);
        m_3dPool.push_back(stage);
    }
    return m_3dPool[k];
}

void StorePopupCatTabUI::SetVisibleState(bool visible) {
    StorePopupTabUI::SetVisibleState(visible);
    // The first call gets past this for either value, since an empty optional equals neither true
    // nor false.
    if (m_previousVisible == visible) return;
    // Must be stored before Refresh, which reads it to decide whether the stages stay on.
    m_previousVisible = visible;
    // Out of sight the cards keep their places on the page, so that it does not shift, and the stages rest.
    for (const auto& stage : m_3dPool) stage->Object().SetActive(visible);
    if (visible) Refresh();
}

void StorePopupCatTabUI::OnUpdate() {
    if (m_expireTimerText) UpdateFOMOCountdown(*m_expireTimerText, m_cachedDisplayedTimerSeconds);
}

void StorePopupCatTabUI::ReformatCountdown() {
    // Back to the starting value, so the same number of seconds is written again in the new
    // language.
    m_cachedDisplayedTimerSeconds = -1;
    OnUpdate();
}

void StorePopupCatTabUI::OnPopupLaunchedOver(const Handle<Ombrel::FlatFlowManager::UIPopup>&) {
    // The stills are taken before the stages go dark below; the other way round there would be no
    // live cat to keep.
    if (m_previousVisible == true) {
        for (const auto& card : m_unlockedUIPool) card->FreezeCat(true);
    }
    // The stills stay on the cards; the stages, and their lights, give way to whatever the popup shows.
    if (const auto root = StagesRoot()) root->SetActive(false);
}

void StorePopupCatTabUI::OnFocusRegained() {
    // The stages return before the pictures go live again. A card on its information side stays
    // frozen until it is turned back.
    if (const auto root = StagesRoot()) root->SetActive(true);
    for (const auto& card : m_unlockedUIPool) {
        if (!card->InfoPanelOpen()) card->FreezeCat(false);
    }
}

Handle<SceneObject> StorePopupCatTabUI::StagesRoot() const {
    // Each stage is created beside its own template, so this reaches all of them only while both
    // templates share one parent.
    return m_3dUIPrimaryTemplate->Object().Parent();
}
