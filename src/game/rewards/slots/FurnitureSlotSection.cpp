/*
 * Fills the furniture section of the store from the slot set held by the FOMO manager. When the
 * manager announces a new set, the section walks the slots in order and gives each one a locked or
 * an unlocked card, drawn from two pools that grow on demand. An unlocked card does not buy by
 * itself: its button opens the confirm popup with the slot. The section also polls the countdown
 * on every update, and a language change makes both the countdown and the locked cards format
 * their text again.
 */
#include "game/rewards/slots/FurnitureSlotSection.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/model/items/ItemViews.h"
#include "game/rewards/slots/FOMOSlotSections.h"
#include "game/rewards/store/StorePopup.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(FOMOSlotDisplayUI)
VELMORA_TYPE(FOMOSlotLockedUI)
VELMORA_TYPE(StorePopupFurnitureTabUI)

void UpdateFOMOCountdown(Ombrel::UI::LocaliseTextBase& text, int64_t& shownSeconds) {
    // The remaining time falls back to 0 when there is no manager, no slot set or no expiry time,
    // so the text still shows a valid countdown.
    const auto manager = GameContext::Instance()->FOMOManager;
    const auto& state = manager ? manager->UserFOMOState() : std::nullopt;
    const int64_t remaining = state && state->VisualExpireTime() ? state->VisualExpireTime()->GetTimeRemaining() : 0;
    // The caller owns shownSeconds and passes it back each time. This runs on every update, but
    // the string is only rebuilt when the number differs: going from 90 to 89 writes the text
    // once, and further calls at 89 return here.
    if (remaining == shownSeconds) return;
    shownSeconds = remaining;
    text.UpdateParameters("<img=TIMER_ICON/>" + Utils::GetTimeString(static_cast<double>(remaining), true, false));
}

void FOMOSlotDisplayUI::Describe(Type<FOMOSlotDisplayUI>& type) {
    type.Required("propDisplay", &FOMOSlotDisplayUI::m_propDisplay)
        .Required("noMorePurchasesLeftContainer", &FOMOSlotDisplayUI::m_noMorePurchasesLeftContainer)
        .Required("buttonContainer", &FOMOSlotDisplayUI::m_buttonContainer)
        .Required("iviButtonContainer", &FOMOSlotDisplayUI::m_iviButtonContainer)
        .Optional("buyButton", &FOMOSlotDisplayUI::m_buyButton)
        .Required("costComposite", &FOMOSlotDisplayUI::m_costComposite)
        .Optional("animaton", &FOMOSlotDisplayUI::m_animaton)
        .Method("_OnBuyPressed", &FOMOSlotDisplayUI::_OnBuyPressed);
}

// Fills a card that may have shown another slot before, so both sides of each choice are set
// explicitly. The slot must not be null, as it is dereferenced straight away.
void FOMOSlotDisplayUI::Init(std::shared_ptr<FOMOSlot> slot) {
    m_slot = std::move(slot);
    const auto& reward = m_slot->ReceivedReward();
    if (!reward || reward->Items.empty()) {
        Log::Error(LogID::FOMO, "FOMO Slot does not have any listed items!");
        return;
    }
    const ItemQuantity item = reward->Items.front();
    const bool video = m_slot->CostType() == FOMOCostType::IVI;
    // A video slot shows its own button and any other slot shows the buy button, never both.
    m_iviButtonContainer->SetActive(video);
    if (m_buyButton) m_buyButton->SetActive(!video);
    if (video) {
        // An empty cost list clears the price that a reused card may still carry from its previous
        // slot.
        m_costComposite->SetCostData(CostList{});
    } else {
        const bool premium = m_slot->CostType() == FOMOCostType::Premium;
        // A slot without a cost row shows no price.
        if (m_slot->GetCost()) {
            m_costComposite->SetCostDataExclusive(premium ? CurrencyType::Premium : CurrencyType::Soft,
                                                  m_slot->Price());
        } else {
            m_costComposite->SetCostData(CostList{});
        }
    }
    // Only an exact 0 counts as sold out; -1 means that the number of purchases is unknown and
    // does not raise this notice.
    m_noMorePurchasesLeftContainer->SetActive(m_slot->PurchasesLeft() == 0);
    m_buttonContainer->SetActive(m_slot->PurchasesLeft() > 0);
    // The card shows the first reward item only, together with its quantity.
    m_propDisplay->Init(BalancingManager::Get<ItemBalancingData>().GetItemFromID(item.ItemID), item.Quantity);
}

// Passes the slot to the confirm popup through its params; the purchase itself starts in that
// popup's OnConfirm. The tap animation is optional decoration.
void FOMOSlotDisplayUI::_OnBuyPressed() {
    if (!m_slot) return;
    const auto params = std::make_shared<ConfirmPurchasePopup::ConfirmPurchaseParams>();
    params->Slot = m_slot;
    FlowManager::Instance()->Trigger("GoToConfirmPurchasePopup", params);
    if (m_animaton) m_animaton->Play("PropDisplayCustomise_Tap");
}

void FOMOSlotLockedUI::Describe(Type<FOMOSlotLockedUI>& type) {
    type.Required("itemComposite", &FOMOSlotLockedUI::m_itemComposite).Required("text", &FOMOSlotLockedUI::m_text);
}

// Turns the level that unlocks the slot into a total follower count, since that is what the card
// displays. The slot must not be null, whereas a missing or empty reward just skips the item
// picture.
void FOMOSlotLockedUI::Populate(const std::shared_ptr<FOMOSlot>& slot) {
    const int level = slot->GetMinimumLockedLevel();
    m_followers = BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(level);
    const auto& reward = slot->ReceivedReward();
    if (reward && !reward->Items.empty()) {
        m_itemComposite->Show(BalancingManager::Get<ItemBalancingData>().GetItemFromID(reward->Items.front().ItemID));
    }
    // Called directly because the subscription below only reacts to later language changes.
    ShowFollowers();
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &FOMOSlotLockedUI::ShowFollowers);
}

// Works from the stored count alone, so a language change can reformat the text without needing
// the slot again.
void FOMOSlotLockedUI::ShowFollowers() {
    m_text->UpdateParameters("<img=XP_ICON/> " + Utils::FormatFollowersToString(m_followers));
}

void StorePopupFurnitureTabUI::Describe(Type<StorePopupFurnitureTabUI>& type) {
    type.Base<StorePopupTabUI>()
        .Required("unlockedUITemplate", &StorePopupFurnitureTabUI::m_unlockedUITemplate)
        .Required("lockedUITemplate", &StorePopupFurnitureTabUI::m_lockedUITemplate)
        .Optional("expireTimerText", &StorePopupFurnitureTabUI::m_expireTimerText)
        .Required("slotContainer", &StorePopupFurnitureTabUI::m_slotContainer);
}

void StorePopupFurnitureTabUI::OnCreate() {
    // Hides whatever the container already holds, such as placeholder children, so that only cards
    // switched on by Refresh are visible.
    for (const auto& child : m_slotContainer->Children()) child->SetActive(false);
    if (const auto manager = GameContext::Instance()->FOMOManager) {
        manager->OnFOMORefreshed.Subscribe(this, &StorePopupFurnitureTabUI::Refresh);
    }
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &StorePopupFurnitureTabUI::ReformatCountdown);
}

// Held while the section is away too, so that the next set brings it back once furniture parts are on sale again.
void StorePopupFurnitureTabUI::OnDestroy() {
    if (const auto manager = GameContext::Instance()->FOMOManager) manager->OnFOMORefreshed.Unsubscribe(this);
}

void StorePopupFurnitureTabUI::Refresh() {
    // Without furniture parts for sale the section goes, and its toggle stays.
    const bool disabled = BalancingSettings::Current().CostSettings.DisableFurnitureShards;
    // Refresh also runs while the section is inactive, through the manager's event, which is how
    // this line can switch it on again.
    Object().SetActive(!disabled);
    if (disabled) return;
    const auto manager = GameContext::Instance()->FOMOManager;
    const auto& state = manager ? manager->UserFOMOState() : std::nullopt;
    // A named empty vector lets the conditional below bind a reference in both cases, so the slot
    // list is not copied and a missing set simply means zero cards.
    static const std::vector<std::shared_ptr<FOMOSlot>> none;
    const auto& slots = state && state->FurnitureSpots() ? *state->FurnitureSpots() : none;
    // Both counters restart at 0, so pooled cards are reused from the front. For the slots
    // unlocked, locked, unlocked, they end at 2 and 1.
    m_unlockedUIPoolIndex = 0;
    size_t locked = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        SceneObject* card = nullptr;
        if (slots[k]->IsLocked()) {
            // The counter equals the pool's size exactly when every existing card is in use, so
            // the pool grows by one and the index that follows is valid.
            if (locked == m_lockedUIPool.size())
                m_lockedUIPool.push_back(Instantiate(m_lockedUITemplate, m_slotContainer));
            m_lockedUIPool[locked]->Populate(slots[k]);
            card = &m_lockedUIPool[locked++]->Object();
        } else {
            const auto index = static_cast<size_t>(m_unlockedUIPoolIndex++);
            if (index == m_unlockedUIPool.size()) {
                m_unlockedUIPool.push_back(Instantiate(m_unlockedUITemplate, m_slotContainer));
            }
            m_unlockedUIPool[index]->Init(slots[k]);
            card = &m_unlockedUIPool[index]->Object();
        }
        card->SetActive(true);
        // The two pools share one container, so the slot's position is applied to whichever card
        // was chosen. Working upwards from 0 keeps the cards already placed where they are, and
        // unused ones end up behind them.
        card->SetSiblingIndex(static_cast<int>(k));
    }
    // Cards left over from a longer set are hidden rather than destroyed: with three pooled and
    // two used, index 2 is switched off and waits for reuse.
    for (size_t i = static_cast<size_t>(m_unlockedUIPoolIndex); i < m_unlockedUIPool.size(); ++i) {
        m_unlockedUIPool[i]->Object().SetActive(false);
    }
    for (size_t i = locked; i < m_lockedUIPool.size(); ++i) m_lockedUIPool[i]->Object().SetActive(false);
}

void StorePopupFurnitureTabUI::OnUpdate() {
    if (m_expireTimerText) UpdateFOMOCountdown(*m_expireTimerText, m_cachedDisplayedTimerSeconds);
}

void StorePopupFurnitureTabUI::ReformatCountdown() {
    // A language change does not alter the remaining seconds, so the cached value would make the
    // countdown skip its rewrite. The fallback time of 0 differs from -1 as well, so it is also
    // redrawn.
    m_cachedDisplayedTimerSeconds = -1;
    OnUpdate();
}
