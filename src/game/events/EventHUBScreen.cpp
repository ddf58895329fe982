/*
 * Fills the hub of a running themed event and leads from it to the photo contest, the event's saga
 * chapter and the store's gacha tab. Entering the view or regaining focus rebuilds the screen from
 * the managers held by GameContext, and several of those may be null. The featured collection
 * passes each matching item to a slot, and the slot's answer on ownership feeds the progress
 * counter. Showing a slot is not a pure read: a newly owned item may play its reveal and lose its
 * badge entry, so the next refresh shows it plainly.
 */
#include "game/events/EventHUBScreen.h"

#include <algorithm>

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/GameContext.h"
#include "game/app/params/StoreViewEnterParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/presentation/ItemUISettings.h"
#include "game/balancing/presentation/StickerDatabase.h"
#include "game/events/EventViews.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"
#include "game/progression/FeatureManager.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/chapters/ChapterViews.h"
#include "game/rewards/RewardManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(FeaturedItemElement)
VELMORA_TYPE(FeaturedCollection)
VELMORA_TYPE(EventHUBScreen)

using Game::Features::Features;

void FeaturedItemElement::Describe(Type<FeaturedItemElement>& type) {
    // The three required handles are used without a null test below. The optional animation is
    // tested in Show before a reveal is chosen.
    type.Required("itemComposite", &FeaturedItemElement::m_itemComposite)
        .Required("discoveredImage", &FeaturedItemElement::m_discoveredImage)
        .Required("undiscoveredImage", &FeaturedItemElement::m_undiscoveredImage)
        .Optional("discoverAnimation", &FeaturedItemElement::m_discoverAnimation);
}

// The item must not be null. The result is ownership alone, whether or not a reveal plays, so
// FeaturedCollection can count it.
bool FeaturedItemElement::Show(const std::shared_ptr<const Balancing::ItemData>& item) {
    Object().SetActive(true);
    m_itemComposite->Show(item);
    const GameContext& context = *GameContext::Instance();
    const bool owned = context.InventoryManager && context.InventoryManager->GetItemQuantity(item->ID) >= 1;
    // Without a badging manager the item counts as seen, so nothing is revealed.
    const bool seen = !context.BadgingManager || context.BadgingManager->HaveSeenItem(item->ID);
    // An owned item that is unseen and has an animation falls through to the reveal, for example
    // quantity 2 and still on the badge list. If the slot has no animation, the item is shown as
    // owned and its badge entry stays.
    if (!owned || seen || !m_discoverAnimation) {
        ShowOwned(owned);
        LoadImages(*item);
        return owned;
    }
    // It turns from its undiscovered picture to its own as the reveal plays.
    ShowOwned(false);
    // Both pictures are requested before the reveal switches from one to the other.
    LoadImages(*item);
    RevealItem(item->ID);
    return owned;
}

// Exactly one of the two pictures is active after this call.
void FeaturedItemElement::ShowOwned(bool owned) {
    m_discoveredImage->Object().SetActive(owned);
    m_undiscoveredImage->Object().SetActive(!owned);
}

void FeaturedItemElement::LoadImages(const Balancing::ItemData& item) {
    if (item.CheckItemIsOfType(ItemTypeID::Sticker)) {
        // If the database or the sticker's entry is missing, both images are given a
        // default-constructed resource instead of keeping the previous item's picture in a reused
        // slot.
        const auto* sticker = StickerDatabase::Instance() ? StickerDatabase::Instance()->GetSticker(item.ID) : nullptr;
        m_discoveredImage->LoadSprite(sticker ? sticker->SpriteResource : SpriteResourceField());
        m_undiscoveredImage->LoadSprite(sticker ? sticker->UndiscoveredSpriteResource : SpriteResourceField());
        return;
    }
    // Other items give the same sprite to both images, so any difference in look comes from the
    // image objects themselves.
    const auto sprite = InventoryManager::Current().ItemUISettings().GetUISprite(item.ID, false, false);
    m_discoveredImage->LoadSprite(sprite);
    m_undiscoveredImage->LoadSprite(sprite);
}

// Needs m_discoverAnimation to be set, which Show has checked. The discovered picture is switched
// on before the clip starts.
void FeaturedItemElement::RevealItem(int itemID) {
    ShowOwned(true);
    m_discoverAnimation->PlayDefault();
    // Once: the next time it is shown as discovered.
    if (const auto& badging = GameContext::Instance()->BadgingManager) badging->ClearItemFromBadgeList(itemID);
}

void FeaturedCollection::Describe(Type<FeaturedCollection>& type) {
    type.Required("collectionHeader", &FeaturedCollection::m_collectionHeader)
        .Required("progressCounter", &FeaturedCollection::m_progressCounter)
        .Required("itemTemplate", &FeaturedCollection::m_itemTemplate)
        .Required("itemParent", &FeaturedCollection::m_itemParent);
}

// Can be called repeatedly: slots are reused, and the list only grows. A collectionID of 12 takes
// its header from the key "items.type_12".
void FeaturedCollection::Show(int collectionID) {
    m_collectionHeader->SetKey(Format("items.type_{0}", collectionID));
    // An item that matches by both type and theme tag still appears once, since one test covers
    // both.
    auto items = BalancingManager::Get<ItemBalancingData>().FindAll([collectionID](const Balancing::ItemData& item) {
        return item.CheckItemIsOfType(collectionID) ||
               std::ranges::find(item.ItemThemeTags, collectionID) != item.ItemThemeTags.end();
    });
    // The least rare first.
    std::ranges::stable_sort(items, {}, [](const auto& item) { return item->Rarity; });
    // The template itself serves as the first slot, so copies are made only from the second item
    // on.
    if (m_slots.empty()) m_slots.push_back(m_itemTemplate);
    int owned = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i >= m_slots.size()) m_slots.push_back(Instantiate(m_itemTemplate, m_itemParent));
        if (m_slots[i]->Show(items[i])) ++owned;
    }
    // Hides the slots left over from a longer collection. After 5 items, showing 3 hides slots 3
    // and 4; showing 6 later wakes them through Show and makes one more. With no items, the
    // template is hidden too.
    for (std::size_t i = items.size(); i < m_slots.size(); ++i) m_slots[i]->Object().SetActive(false);
    m_progressCounter->SetText("events.collection_progress", owned, static_cast<int>(items.size()));
    Layout::MarkDirty(*m_itemParent);
}

void EventHUBScreen::Describe(Type<EventHUBScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("eventComposite", &EventHUBScreen::m_eventComposite)
        .Required("featuredCollection", &EventHUBScreen::m_featuredCollection)
        .Required("sagaMapChapterComposite", &EventHUBScreen::m_sagaMapChapterComposite)
        .Optional("storeBadges", &EventHUBScreen::m_storeBadges)
        .Required("chapterCard", &EventHUBScreen::m_chapterCard)
        .Required("photoContestCard", &EventHUBScreen::m_photoContestCard)
        .Method("GoToPvPMode", &EventHUBScreen::GoToPvPMode)
        .Method("GoToEventSagaMap", &EventHUBScreen::GoToEventSagaMap)
        .Method("GoToStoreGacha", &EventHUBScreen::GoToStoreGacha)
        .Method("Back", &EventHUBScreen::PerformCustomBackBehaviour);
}

void EventHUBScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    RefreshUI();
}

void EventHUBScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    // A refresh can play a one-time reveal and clear its badge entry, so none happens while
    // rewards are being presented. The screen then keeps its earlier state until a later focus or
    // entry.
    if (!RewardManager::RewardFlowInProgress()) RefreshUI();
}

// Safe to repeat, as everything is read afresh. With no schedule or themed event, the composite
// receives null and the collection is left alone.
void EventHUBScreen::RefreshUI() {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    const auto& themed = schedule ? schedule->ThemedEvent : nullptr;
    m_eventComposite->Show(themed);
    // An id that names no item type leaves the collection as it was.
    if (themed && BalancingManager::Get<ItemTypeBalancingData>().GetItemTypeFromID(themed->FeaturedCollection())) {
        m_featuredCollection->Show(themed->FeaturedCollection());
    }
    // All three links must exist, which lets the next lines use the chapter without testing again.
    const bool chapter = schedule && schedule->SagaMap && schedule->SagaMap->ChapterData();
    m_chapterCard->SetActive(chapter);
    if (chapter) m_sagaMapChapterComposite->Show(schedule->SagaMap->ChapterData());
    const auto& features = GameContext::Instance()->FeatureManager;
    m_photoContestCard->SetActive(features && features->IsFeatureAvailable(Features::Events));
    RefreshBadges();
}

void EventHUBScreen::RefreshBadges() {
    if (!m_storeBadges) return;
    const auto& inventory = GameContext::Instance()->InventoryManager;
    const auto tokens = inventory ? inventory->GetItemsOfType(ItemTypeID::GachaToken) : std::vector<ItemQuantity>{};
    int count = 0;
    // A negative quantity counts as zero rather than reducing the others: 2, -1 and 3 give 5.
    for (const ItemQuantity& token : tokens) count += std::max(0, token.Quantity);
    if (count <= 0) return m_storeBadges->DisableAll();
    m_storeBadges->SetCountBadge("market.free_count", count);
}

// Applies the same condition that shows the photo contest card, because the method is also bound
// by name and can be called without the card.
void EventHUBScreen::GoToPvPMode() {
    const auto& features = GameContext::Instance()->FeatureManager;
    if (features && features->IsFeatureAvailable(Features::Events)) Trigger("GoToPvPHub");
}

// Does nothing unless the EventMap feature is available and the event has a chapter. The chapter
// is selected before the trigger fires, so the selection is in place when navigation begins.
void EventHUBScreen::GoToEventSagaMap() {
    const GameContext& context = *GameContext::Instance();
    if (!context.FeatureManager || !context.FeatureManager->IsFeatureAvailable(Features::EventMap)) return;
    const auto& schedule = context.ScheduledEventManager;
    const auto chapter = schedule && schedule->SagaMap ? schedule->SagaMap->ChapterData() : nullptr;
    if (!chapter) return;
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, chapter->ID);
    // Overwrites any node stored earlier, so a focus left from another chapter does not carry
    // over.
    PlayerProfile::SetString(SagaMapManager::NodeToFocusKey, "");
    if (context.SagaMapManager) context.SagaMapManager->CurrentChapter = chapter;
    Trigger("GoToPhotoNodeSelect");
}

void EventHUBScreen::GoToStoreGacha() {
    // The tab travels in the view's parameters, so no stored selection is touched.
    Trigger("GoToStore", std::make_shared<StoreViewEnterParams>(StoreTabs::Gacha));
}
