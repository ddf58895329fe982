/*
 * Fills the photo studio's two strips, props for a furniture spot and the player's cats, and runs
 * the cards in them. The shared template holds the list; its provider tells the scroll grid how
 * many cells there are, which template each takes and what it shows. `UpdateData` goes by the
 * list's identity: a new list object resets the grid, the same one only refreshes it. Cards act
 * through `ParentCarousel`, and the managers' equip events come back as a `Refresh` of one card.
 * The template's `OnEnable` must run first in each strip's own, as it makes the provider.
 */
#include "game/photo/studio/PhotoCustomiseCarousels.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/base/Statics.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/TutorialGate.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/StoreViewEnterParams.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/StoreServices.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/props/PropViews.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatSkillData.h"
#include "game/model/items/InventoryItemData.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"
#include "game/model/sorters/CatSorters.h"
#include "game/model/sorters/ItemSorters.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/progression/FeatureLocks.h"
#include "game/rewards/slots/FOMOManager.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(PhotoCustomisePropEntry)
VELMORA_TYPE(PhotoCustomiseCatEntry)
VELMORA_TYPE(PhotoCustomisePropCarousel)
VELMORA_TYPE(PhotoCustomiseCatCarousel)

namespace {

/// The cards' animator parameter: 1 for a card whose prop or cat is in the photo.
constexpr const char* CardStates = "CardStates";

}  // namespace

// The shared strip.

template <class TCarousel, class TData>
void APhotoCustomiseCarousel<TCarousel, TData>::DescribeBase(auto& type) {
    using Self = APhotoCustomiseCarousel;
    type.Required("scrollGrid", &Self::m_scrollGrid)
        .Required("carouselEntry", &Self::m_carouselEntry)
        .Optional("startBookends", &Self::m_startBookends)
        .Optional("finishBookends", &Self::m_finishBookends)
        .Optional("popInSetting", &Self::m_popInSetting)
        .Optional("secondsBetweenEntry", &Self::m_secondsBetweenEntry);
}

template <class TCarousel, class TData>
int APhotoCustomiseCarousel<TCarousel, TData>::CarouselProvider::ScrollGridObjectCount() {
    // The cells are the start bookends, one card for each entry of the list, then the finish
    // bookends. With one bookend at each end and ten props, the grid has 12 cells. `m_scrollData`
    // is read untested, so it must point to a list, if only an empty one, before the grid asks.
    return static_cast<int>(m_parent->m_startBookends.size() + m_parent->m_scrollData->size() +
                            m_parent->m_finishBookends.size());
}

template <class TCarousel, class TData>
Handle<ScrollGridObject> APhotoCustomiseCarousel<TCarousel, TData>::CarouselProvider::ScrollGridTemplate(int index) {
    const auto start = static_cast<int>(m_parent->m_startBookends.size());
    const auto data = static_cast<int>(m_parent->m_scrollData->size());
    // With one start bookend and ten entries, index 0 takes the bookend, 1 to 10 the card, and 11
    // gives `11 - 1 - 10 = 0`, the first finish bookend.
    if (index < start) return m_parent->m_startBookends[static_cast<size_t>(index)];
    if (index < start + data) return m_parent->m_carouselEntry;
    return m_parent->m_finishBookends[static_cast<size_t>(index - start - data)];
}

template <class TCarousel, class TData>
void APhotoCustomiseCarousel<TCarousel, TData>::CarouselProvider::UpdateScrollGridObject(
    const Handle<ScrollGridObject>& cell, int index, int) {
    const auto card = cell.template As<TCarousel>();
    if (card) m_parent->InitialiseCarouselEntry(*card);
    const auto start = static_cast<int>(m_parent->m_startBookends.size());
    // Takes the start bookends off the index: with one of them, cell 3 shows entry 2. The range
    // test below keeps bookends that are cards themselves from reading outside the list.
    const auto dataIndex = index - start;
    if (card && dataIndex >= 0 && dataIndex < static_cast<int>(m_parent->m_scrollData->size())) {
        card->Show((*m_parent->m_scrollData)[static_cast<size_t>(dataIndex)]);
    }
    // While the pop-in is pending, cells the grid fills, bookends included, start hidden; `PopIn`
    // switches them on one by one.
    if (m_parent->PopInPending()) cell->Object().SetActive(false);
}

template <class TCarousel, class TData>
void APhotoCustomiseCarousel<TCarousel, TData>::OnEnable() {
    // The provider is made at the first enable and kept, so enabling again does not reset the grid
    // here.
    if (!m_provider) {
        m_provider = std::make_unique<CarouselProvider>(this);
        m_scrollGrid->ResetAll(true);
    }
    // This empties the members themselves, so the strip goes on without bookends after the
    // tutorial has ended, too.
    if (TutorialGate::IsTutorialRunning()) {
        m_startBookends.clear();
        m_finishBookends.clear();
    }
}

template <class TCarousel, class TData>
void APhotoCustomiseCarousel<TCarousel, TData>::OnDisable() {
    // A pop-in cut short leaves cells that were not yet switched on, so they are despawned and the
    // grid has to fill its cells again. Clearing `m_popIn` lets `UpdateData` start a pop-in again.
    if (!m_popIn) return;
    StopRoutine(m_popIn);
    m_popIn = nullptr;
    m_scrollGrid->DespawnAllObjects();
}

template <class TCarousel, class TData>
void APhotoCustomiseCarousel<TCarousel, TData>::UpdateData(std::shared_ptr<std::vector<TData>> newData) {
    // Pointers are compared, not contents: a caller that changes its own list in place and passes
    // it again keeps the grid as it stands, and one that builds a new list has it reset, even with
    // the same entries.
    if (newData != m_scrollData) {
        m_scrollData = std::move(newData);
        m_scrollGrid->ResetAll(true);
    } else {
        m_scrollGrid->RefreshVisibleObjects();
    }
    // A hidden strip reveals its cards when it is shown, as it populates again then.
    if (PopInPending() && !m_popIn && Object().IsActiveInHierarchy()) m_popIn = StartRoutine(PopIn());
}

template <class TCarousel, class TData>
Routine APhotoCustomiseCarousel<TCarousel, TData>::PopIn() {
    co_await WaitUntil([this] { return m_scrollGrid->IsInitialised(); });
    std::vector<Handle<ScrollGridObject>> cells;
    for (int i = m_scrollGrid->FirstVisibleIndex(); i <= m_scrollGrid->LastVisibleIndex(); ++i) {
        if (auto cell = m_scrollGrid->GetVisibleObjectAtIndex(i)) {
            cell->Object().SetActive(false);
            cells.push_back(std::move(cell));
        }
    }
    // Set before the first wait of the reveal, so a pop-in that is stopped half way still counts
    // as done.
    m_hasAlreadyPoppedIn = true;
    co_await NextFrame();
    for (const auto& cell : cells) {
        // A cell may have been destroyed during the waits since it was collected, so its handle is
        // tested again.
        if (!cell) continue;
        cell->Object().SetActive(true);
        // The cell is switched on before its animation plays; one that is not `IAnimated` just
        // appears. With 0.1 seconds between entries, the fourth cell follows about 0.3 seconds
        // after the first.
        if (const auto animated = dynamic_cast<IAnimated*>(cell.Get())) animated->PlayAnimation();
        co_await WaitSeconds(m_secondsBetweenEntry);
    }
    // A finished routine must not look like a running one: `UpdateData` and `OnDisable` both go by
    // this handle.
    m_popIn = nullptr;
}

template <class TCarousel, class TData>
void APhotoCustomiseCarousel<TCarousel, TData>::Refresh() {
    m_scrollGrid->RefreshVisibleObjects();
}

// Only cells in the visible range are searched; cards out of view take their data when the grid
// next fills them. `Show` gets the entry passed in, so a record replaced under the same id takes
// the old one's place on the card.
template <class TCarousel, class TData>
void APhotoCustomiseCarousel<TCarousel, TData>::Refresh(const TData& entryToRefresh) {
    for (int i = m_scrollGrid->FirstVisibleIndex(); i <= m_scrollGrid->LastVisibleIndex(); ++i) {
        const auto card = m_scrollGrid->GetVisibleObjectAtIndex(i).template As<TCarousel>();
        if (card && card->IsShowing(entryToRefresh)) {
            card->Show(entryToRefresh);
            return;
        }
    }
}

// The template's bodies stand in a source and not in a header, so a strip with other types needs
// its own line here or it will not link.
template class APhotoCustomiseCarousel<PhotoCustomisePropEntry, ItemPtr>;
template class APhotoCustomiseCarousel<PhotoCustomiseCatEntry, CatPtr>;

// Props.

void PhotoCustomisePropCarousel::Describe(Type<PhotoCustomisePropCarousel>& type) {
    DescribeBase(type);
    type.Optional("screen", &PhotoCustomisePropCarousel::m_screen)
        .Optional("autoClose", &PhotoCustomisePropCarousel::m_autoClose)
        .Optional("furnitureSpotComposite", &PhotoCustomisePropCarousel::m_furnitureSpotComposite)
        .Optional("propManager", &PhotoCustomisePropCarousel::m_propManager)
        .Method("ClosePopup", &PhotoCustomisePropCarousel::ClosePopup)
        .Method("ClosePopupEventTrigger", &PhotoCustomisePropCarousel::ClosePopupEventTrigger)
        .Method("EmptySpace", &PhotoCustomisePropCarousel::EmptySpace);
}

void PhotoCustomisePropCarousel::OnEnable() {
    APhotoCustomiseCarousel::OnEnable();
    if (!m_screen) m_screen = GameContext::Instance()->PhotoCustomiseScreen;
    if (!m_propManager && m_screen) m_propManager = m_screen->PropManager();
    if (m_propManager) m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomisePropCarousel::OnPropEquipped);
    if (const auto& inventory = GameContext::Instance()->InventoryManager) {
        inventory->OnInventoryUpdated.Subscribe(this, &PhotoCustomisePropCarousel::OnInventoryUpdated);
    }
    GetOwnedItems(false);
}

void PhotoCustomisePropCarousel::OnDisable() {
    APhotoCustomiseCarousel::OnDisable();
    if (m_propManager) m_propManager->OnPropEquipped.Unsubscribe(this);
    if (const auto& inventory = GameContext::Instance()->InventoryManager)
        inventory->OnInventoryUpdated.Unsubscribe(this);
}

void PhotoCustomisePropCarousel::GetOwnedItems(bool rePopulate) {
    m_ownedItems.clear();
    if (const auto& inventory = GameContext::Instance()->InventoryManager) {
        m_ownedItems = inventory->GetOwnedItems(true);
    }
    if (rePopulate && m_spotData) Populate(m_spotData);
}

void PhotoCustomisePropCarousel::Populate(std::shared_ptr<const Balancing::FurnitureSpotData> furnitureSpot) {
    // Kept even when the method returns for want of a prop manager, so that a later inventory
    // update can populate with this spot.
    m_spotData = std::move(furnitureSpot);
    if (!m_spotData || !m_propManager) return;
    // Without this, a spot with no matching space would keep the space of the spot before, and
    // `EquipItemInSlot` would put the prop there.
    m_propSpace = nullptr;
    for (const auto& space : m_propManager->FurnitureSpots()) {
        if (space && space->ID() == m_spotData->ID) {
            m_propSpace = space;
            break;
        }
    }
    if (m_furnitureSpotComposite && m_propSpace) m_furnitureSpotComposite->Show(m_propSpace);
    auto items = std::make_shared<std::vector<ItemPtr>>();
    for (const auto& item : m_ownedItems) {
        if (m_spotData->IsItemValidForSpot(item.get())) items->push_back(item);
    }
    // Stable, so props that the sorter ranks equal keep the inventory's order. The list is a new
    // object each time, so `UpdateData` resets the grid even for the same spot.
    std::ranges::stable_sort(*items, ItemDataPhotoCustomiseRequiredTagsSorter);
    UpdateData(std::move(items));
}

void PhotoCustomisePropCarousel::OnInventoryUpdated() {
    // The space goes first because the cards' `Show`, which populating leads to, compares a prop's
    // power with the space's best.
    if (m_propSpace) m_propSpace->RefreshOptimalSetup();
    if (m_spotData) Populate(m_spotData);
}

void PhotoCustomisePropCarousel::OnPropEquipped(const Handle<SanctuaryPropSpace>& space, const ItemPtr& item) {
    // Only the card of the prop just equipped in this strip's space is shown again. A null item,
    // which is how `ToggleEquip` takes a prop off, refreshes nothing, so that card sets its own
    // look.
    if (space && m_propSpace && space->ID() == m_propSpace->ID() && Object().IsActiveSelf() && item) Refresh(item);
}

void PhotoCustomisePropCarousel::EquipItemInSlot(ItemPtr item) {
    if (m_autoClose && m_screen) m_screen->PerformCustomBackBehaviour();
    if (m_propManager) m_propManager->EquipProp(std::move(item), m_propSpace);
}

void PhotoCustomisePropCarousel::ClosePopup() {
    if (m_screen) m_screen->PerformCustomBackBehaviour();
}

void PhotoCustomisePropCarousel::ClosePopupEventTrigger() {
    // Only the event trigger is held back while the tutorial focuses touches; a direct
    // `ClosePopup` still closes.
    if (TutorialGate::IsFocusingTouches()) return;
    ClosePopup();
}

void PhotoCustomisePropEntry::Describe(Type<PhotoCustomisePropEntry>& type) {
    type.Base<ScrollGridObject>()
        .Optional("composite", &PhotoCustomisePropEntry::m_composite)
        .Optional("cardAnimator", &PhotoCustomisePropEntry::m_cardAnimator)
        .Optional("levelUpIndicator", &PhotoCustomisePropEntry::m_levelUpIndicator)
        .Optional("highestPowerIndicator", &PhotoCustomisePropEntry::m_highestPowerIndicator)
        .Optional("highestPowerText", &PhotoCustomisePropEntry::m_highestPowerText)
        .Optional("badges", &PhotoCustomisePropEntry::m_badges)
        .Optional("unlockedEnabler", &PhotoCustomisePropEntry::m_unlockedEnabler)
        .Optional("carouselPopInAnim", &PhotoCustomisePropEntry::m_carouselPopInAnim)
        .Method("ToggleEquip", &PhotoCustomisePropEntry::ToggleEquip)
        .Method("ShowDetails", &PhotoCustomisePropEntry::ShowDetails)
        .Method("LevelUpItem", &PhotoCustomisePropEntry::LevelUpItem)
        .Method("GoToStore", &PhotoCustomisePropEntry::GoToStore);
}

void PhotoCustomisePropEntry::Show(const ItemPtr& item) {
    m_currentItem = item;
    Show();
}

void PhotoCustomisePropEntry::Show() {
    if (!m_currentItem) return;
    if (m_composite) m_composite->Show(m_currentItem);
    const bool placed = IsPlaced();
    SetPlacedLook(placed);
    const auto& inventory = GameContext::Instance()->InventoryManager;
    // Null without an inventory manager or an entry for the prop; the card then offers no level-up
    // and the hint below counts its power as 0.
    m_ownedItem = inventory ? inventory->GetInventoryItem(m_currentItem->ID) : nullptr;
    const auto& entry = m_ownedItem;
    const bool canLevelUp = entry && entry->CanLevelUp();
    if (m_levelUpIndicator) m_levelUpIndicator->SetActive(canLevelUp);

    if (m_highestPowerIndicator) {
        const auto requirement = PhotoRequirementManager::ActiveRequirement();
        const auto& space = ParentCarousel ? ParentCarousel->CurrentPropSpace() : nullptr;
        const int power = entry && requirement ? entry->GetTagPowerForRequirement(requirement.get()) : 0;
        const auto gain = space
                              ? HighestPowerGain({.Power = power,
                                                  .SpaceCurrent = space->CurrentTagPower(),
                                                  .SpaceBest = space->PossibleHighestTagPower(),
                                                  .Placed = placed,
                                                  .CanLevelUp = canLevelUp,
                                                  .NewUserFlowComplete = TutorialGate::IsFlowComplete(),
                                                  .ForPhotoEvent = requirement &&
                                                                   requirement->Source ==
                                                                       PhotoRequirement::RequirementSource::PhotoEvent})
                              : std::nullopt;
        m_highestPowerIndicator->SetActive(gain.has_value());
        if (gain && m_highestPowerText) m_highestPowerText->UpdateParameters(*gain);
    }
    UpdateBadging();
    for (const auto& enabler : m_unlockedEnabler) {
        if (enabler) enabler->Check();
    }
}

std::optional<int> PhotoCustomisePropEntry::HighestPowerGain(const HintFacts& facts) {
    // A prop that can be levelled up says so instead.
    if (facts.CanLevelUp || facts.Placed || !facts.NewUserFlowComplete || facts.ForPhotoEvent) return std::nullopt;
    // The gain is named only for a prop that reaches the space's best power and would change
    // something. Best 12, current 8: a prop of 12 gives 4, a prop of 10 gives none. With the
    // current power already at 12, another prop of 12 gives none either.
    if (facts.Power != facts.SpaceBest || facts.Power == facts.SpaceCurrent) return std::nullopt;
    return facts.Power - facts.SpaceCurrent;
}

// All badges go off first, as the card is reused for other props. A prop that can be levelled up
// gets the custom badge even when it is unseen, so at most one badge is set here.
void PhotoCustomisePropEntry::UpdateBadging() const {
    if (!m_badges) return;
    m_badges->DisableAll();
    if (!m_currentItem) return;
    const auto& inventory = GameContext::Instance()->InventoryManager;
    // Looked up afresh and not taken from `m_ownedItem`, which is only as recent as the last
    // `Show`.
    const auto entry = inventory ? inventory->GetInventoryItem(m_currentItem->ID) : nullptr;
    const auto& badging = GameContext::Instance()->BadgingManager;
    if (entry && entry->CanLevelUp()) {
        m_badges->SetBadgeActive(BadgeTypes::Custom, true);
    } else if (badging && !badging->HaveSeenItem(m_currentItem->ID)) {
        m_badges->SetBadgeActive(BadgeTypes::New, true);
    }
}

void PhotoCustomisePropEntry::ShowDetails() {
    if (!m_currentItem) return;
    FlowManager::Instance()->Trigger("GoToFurnitureLevelUpPopup",
                                     std::make_shared<FurnitureLevelUpPopup::EnterParams>(m_currentItem->ID));
}

void PhotoCustomisePropEntry::GoToStore() {
    // The flag is on only while the store's data is being refreshed, and a second tap in that time
    // is dropped.
    if (m_storeRefreshInProgress) return;
    StartRoutine(GoToStoreRoutine());
}

Routine PhotoCustomisePropEntry::GoToStoreRoutine() {
    if (const auto& fomo = GameContext::Instance()->FOMOManager; fomo && fomo->NeedsRefresh()) {
        m_storeRefreshInProgress = true;
        // Lives only in this block, so input is held back across the wait and given back before
        // the store is opened.
        const EnableInputScope blockInput(false, "PhotoCustomisePropEntry: GoToStore", true, 0);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKFOMOService>()->Refresh();
    }
    FlowManager::Instance()->Trigger("GoToStore", std::make_shared<StoreViewEnterParams>(StoreTabs::Furniture));
    m_storeRefreshInProgress = false;
}

// Ids are compared, not pointers, so a card still matches after its record has been replaced by a
// new object.
bool PhotoCustomisePropEntry::IsShowing(const ItemPtr& item) const {
    return item && m_currentItem && item->ID == m_currentItem->ID;
}

void PhotoCustomisePropEntry::OnEnable() {
    ScrollGridObject::OnEnable();
    if (m_currentItem) SetPlacedLook(IsPlaced());
}

bool PhotoCustomisePropEntry::IsPlaced() const {
    // Asks about the whole photo, not just this strip's space: a prop placed in another space
    // looks placed here too, though a tap then equips it in this space instead of taking it off.
    const auto& manager = ParentCarousel ? ParentCarousel->PropManager() : nullptr;
    return m_currentItem && manager && manager->IsPropEquippedForPhoto(m_currentItem->ID);
}

void PhotoCustomisePropEntry::SetPlacedLook(bool placed) const {
    if (m_cardAnimator) m_cardAnimator->SetInteger(CardStates, placed ? 1 : 0);
}

void PhotoCustomisePropEntry::PlayAnimation() {
    if (m_carouselPopInAnim) m_carouselPopInAnim->PlayDefault();
}

void PhotoCustomisePropEntry::ToggleEquip() {
    if (!ParentCarousel || !m_currentItem) return;
    const auto& space = ParentCarousel->CurrentPropSpace();
    const auto placed = space ? space->PropData() : nullptr;
    // Taking off needs all three: a placed prop, the same id, and a space that allows it. When the
    // space does not allow it, the tap equips the same prop again and the card keeps its placed
    // look.
    if (placed && placed->PropID == m_currentItem->ID && space->CanUnqeuip()) {
        ParentCarousel->EquipItemInSlot(nullptr);
        SetPlacedLook(false);
        return;
    }
    ParentCarousel->EquipItemInSlot(m_currentItem);
    if (const auto& badging = GameContext::Instance()->BadgingManager)
        badging->ClearItemFromBadgeList(m_currentItem->ID);
    SetPlacedLook(true);
    // Runs after the item has been cleared from the badge list, so that its new badge goes out at
    // once.
    UpdateBadging();
}

// Cats.

void PhotoCustomiseCatCarousel::Describe(Type<PhotoCustomiseCatCarousel>& type) {
    DescribeBase(type);
    type.Optional("catManager", &PhotoCustomiseCatCarousel::m_catManager)
        .Optional("shouldPreGeneratePortraits", &PhotoCustomiseCatCarousel::m_shouldPreGeneratePortraits)
        .Optional("catPortraitsToPreGenerate", &PhotoCustomiseCatCarousel::m_catPortraitsToPreGenerate)
        .Optional("portraitSize", &PhotoCustomiseCatCarousel::m_portraitSize);
}

void PhotoCustomiseCatCarousel::Initialise() {
    // Hosted by the cat manager, which runs while the strip is hidden; before there is one, by the shared host.
    Routine routine = InitialiseWhenReady(this);
    if (m_catManager && m_catManager->Object().IsActiveInHierarchy()) {
        m_catManager->StartRoutine(std::move(routine));
    } else {
        CoroutineManager::Instance()->RegisterScheduledEnumerator(std::move(routine));
    }
}

// The strip comes in as a handle and is tested again after the wait, since it may be destroyed
// before the studio exists. Reading members through `this` would not allow that test.
Routine PhotoCustomiseCatCarousel::InitialiseWhenReady(Handle<PhotoCustomiseCatCarousel> carousel) {
    const auto ready = [] {
        const auto& screen = GameContext::Instance()->PhotoCustomiseScreen;
        return screen && screen->CatManager();
    };
    co_await WaitUntil(ready);
    if (!carousel) co_return;
    carousel->m_catManager = GameContext::Instance()->PhotoCustomiseScreen->CatManager();
    carousel->GetOwnedCats(false);
    carousel->Populate();
    if (carousel->m_shouldPreGeneratePortraits) carousel->PreGeneratePortraits();
}

namespace {

/// The portraits taken for the strip, one reference each for the run, whichever studio took it.
struct PreGenerated {
    std::set<std::tuple<uint64_t, uint8_t, PortraitTypes, PortraitSizes>> taken;
};
Resettable<PreGenerated> s_preGenerated;

}  // namespace

void PhotoCustomiseCatCarousel::PreGeneratePortraits() const {
    // Returns before anything is recorded, so that portraits are still asked for once a manager
    // exists.
    if (!CatPortraitManager::Exists()) return;
    for (const auto& cat : *m_ownedCats) {
        if (!cat) continue;
        const CatVisuals& visuals = cat->Visuals();
        // `emplace` reports whether the key is new. Two cats with the same base hash and body type
        // share one key, so the second is skipped, and so is a cat already taken by an earlier
        // call with the same portrait type and size.
        if (!s_preGenerated->taken
                 .emplace(CatVisualsUtils::GetBaseHash(visuals), visuals.BodyType, m_catPortraitsToPreGenerate,
                          m_portraitSize)
                 .second) {
            continue;
        }
        CatPortraitManager::Instance()->GetPortraitTexture(visuals, m_catPortraitsToPreGenerate, m_portraitSize);
    }
}

void PhotoCustomiseCatCarousel::OnEnable() {
    APhotoCustomiseCarousel::OnEnable();
    const auto& screen = GameContext::Instance()->PhotoCustomiseScreen;
    if (!m_catManager && screen) m_catManager = screen->CatManager();
    if (m_catManager)
        m_catManager->OnCatEquippedInSpot.Subscribe(this, &PhotoCustomiseCatCarousel::OnCatEquippedInSpot);
    GetOwnedCats(false);
    Populate();
}

void PhotoCustomiseCatCarousel::OnDisable() {
    APhotoCustomiseCarousel::OnDisable();
    if (m_catManager) m_catManager->OnCatEquippedInSpot.Unsubscribe(this);
}

void PhotoCustomiseCatCarousel::GetOwnedCats(bool rePopulate) {
    const auto user = VOSKUser::Current();
    // The player's own list is sorted, so every later reader of it sees the photo's order. The strip keeps one list
    // object of its own, so that populating again does not reset it.
    if (user) user->SortOwnedCats(CatDataPhotoCustomiseRequiredTagsSorter);
    *m_ownedCats = user ? user->OwnedCats() : std::vector<CatPtr>{};
    if (rePopulate) Populate();
}

void PhotoCustomiseCatCarousel::OnCatEquippedInSpot(int, int cat) {
    // A cat id that finds no cat refreshes no card, because `IsShowing` answers false for null.
    if (const auto user = VOSKUser::Current()) Refresh(user->GetCat(cat));
}

void PhotoCustomiseCatEntry::Describe(Type<PhotoCustomiseCatEntry>& type) {
    type.Base<ScrollGridObject>()
        .Required("composite", &PhotoCustomiseCatEntry::m_composite)
        .Optional("name", &PhotoCustomiseCatEntry::m_name)
        .Optional("cardAnimator", &PhotoCustomiseCatEntry::m_cardAnimator)
        .Optional("levelUpIndicator", &PhotoCustomiseCatEntry::m_levelUpIndicator)
        .Optional("catSkillMatchBadge", &PhotoCustomiseCatEntry::m_catSkillMatchBadge)
        .Optional("carouselPopInAnim", &PhotoCustomiseCatEntry::m_carouselPopInAnim)
        .Optional("unlockedEnabler", &PhotoCustomiseCatEntry::m_unlockedEnabler)
        .Method("ToggleEquip", &PhotoCustomiseCatEntry::ToggleEquip)
        .Method("LevelUpCat", &PhotoCustomiseCatEntry::LevelUpCat)
        .Method("ShowDetails", &PhotoCustomiseCatEntry::ShowDetails);
}

void PhotoCustomiseCatEntry::OnEnable() {
    ScrollGridObject::OnEnable();
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnWalletUpdated.Subscribe(this, &PhotoCustomiseCatEntry::RefreshLevelUpButtonState);
    }
    // Brings back what may have changed while the card was off, the placed look and the level-up
    // mark; the rest waits for the next `Show`.
    if (m_currentCat) {
        const auto& manager = ParentCarousel ? ParentCarousel->CatManager() : nullptr;
        SetPlacedLook(manager && manager->IsCatEquippedForPhoto(m_currentCat->ID()));
        RefreshLevelUpButtonState();
    }
}

void PhotoCustomiseCatEntry::OnDisable() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) users->OnWalletUpdated.Unsubscribe(this);
    ScrollGridObject::OnDisable();
}

void PhotoCustomiseCatEntry::LevelUpCat() {
    if (!m_currentCat) return;
    FlowManager::Instance()->Trigger("GoToCatLevelUpPopup", std::make_shared<CatLevelUpPopup::EnterParams>(
                                                                m_currentCat->ID(), std::vector<CatPtr>{m_currentCat}));
    // The cat is passed by value, because the card may be showing another one by the time the
    // popup closes.
    StartRoutine(RefreshAfterLevelUp(m_currentCat));
}

Routine PhotoCustomiseCatEntry::RefreshAfterLevelUp(CatPtr cat) {
    const auto current = [] { return FlowManager::Instance()->CurrentView(); };
    // The popup has to be seen first: right after the trigger the studio may still be the current
    // view, and the second wait would end at once.
    co_await WaitUntil([&] { return current() && current().template As<CatLevelUpPopup>(); });
    co_await WaitUntil([&] { return current() && current().template As<PhotoCustomiseScreen>(); });
    // The level-up replaced the cat's record.
    const auto user = VOSKUser::Current();
    const CatPtr now = user ? user->GetCat(cat->ID()) : nullptr;
    if (ParentCarousel) ParentCarousel->Refresh(now ? now : cat);
}

void PhotoCustomiseCatEntry::ShowDetails() {
    if (!m_currentCat) return;
    auto params = std::make_shared<CatProfilePopup::EnterParams>();
    params->SelectedCatID = m_currentCat->ID();
    FlowManager::Instance()->Trigger("GoToCatProfilePopup", params);
}

void PhotoCustomiseCatEntry::Show(const CatPtr& cat) {
    m_currentCat = cat;
    // A null cat empties the card's data but leaves its picture and name standing; `IsShowing` is
    // then false for every cat.
    if (!cat) return;
    const auto& manager = ParentCarousel ? ParentCarousel->CatManager() : nullptr;
    SetPlacedLook(manager && manager->IsCatEquippedForPhoto(cat->ID()));
    RefreshLevelUpButtonState();
    TurnOnSkillMatchBadges(cat);
    m_composite->Show(cat);
    if (m_name) m_name->SetText("studio.cat_name", cat->Name());
    for (const auto& enabler : m_unlockedEnabler) {
        if (enabler) enabler->Check();
    }
}

bool PhotoCustomiseCatEntry::IsShowing(const CatPtr& cat) const {
    return cat && m_currentCat && cat->ID() == m_currentCat->ID();
}

void PhotoCustomiseCatEntry::SetPlacedLook(bool placed) const {
    if (m_cardAnimator) m_cardAnimator->SetInteger(CardStates, placed ? 1 : 0);
}

void PhotoCustomiseCatEntry::RefreshLevelUpButtonState() {
    if (m_levelUpIndicator) m_levelUpIndicator->SetActive(m_currentCat && m_currentCat->CanLevelUp());
}

void PhotoCustomiseCatEntry::TurnOnSkillMatchBadges(const CatPtr& cat) {
    if (!m_catSkillMatchBadge) return;
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    m_catSkillMatchBadge->SetActive(cat &&
                                    SkillMatchesRequirement(cat->GetCatSkill(SkillTypes::ACTIVE), requirement.get()));
}

bool PhotoCustomiseCatEntry::SkillMatchesRequirement(const CatSkillData* skill, const PhotoRequirement* requirement) {
    if (!requirement) return false;
    // A skill at level 0, or one without data, matches nothing.
    if (!skill || skill->SkillLevel() <= 0 || !skill->SkillData()) return false;
    // The skill names its tag as decimal text.
    const std::string& tag = skill->SkillData()->Data01;
    // The ids are written out and compared as text, so tag 12 matches "12" but not "012".
    const auto named = [&](const std::vector<int>& tags) {
        return std::ranges::any_of(tags, [&](int id) { return std::to_string(id) == tag; });
    };
    // Optional tags count only once the hidden tags are unlocked. With required tags 3 and 7 and
    // optional tag 12, a skill for "12" matches only then.
    return named(requirement->RequiredTags) || (requirement->HiddenTagsUnlocked() && named(requirement->OptionalTags));
}

void PhotoCustomiseCatEntry::PlayAnimation() {
    if (m_carouselPopInAnim) m_carouselPopInAnim->PlayDefault();
}

void PhotoCustomiseCatEntry::ToggleEquip() {
    const auto& manager = ParentCarousel ? ParentCarousel->CatManager() : nullptr;
    if (!manager || !m_currentCat) return;
    if (manager->IsCatEquippedForPhoto(m_currentCat->ID())) {
        manager->RemoveCat(m_currentCat, false);
        SetPlacedLook(false);
        return;
    }
    // With up to two cats in the photo the card takes the placed look before the cat is spawned;
    // from three on it waits for the result. The check after the spawn has the last word either
    // way.
    if (manager->GetCatsEquippedInPhoto().size() <= 2) SetPlacedLook(true);
    manager->SpawnCatInRandomFreeSpace(m_currentCat, false);
    // A refusal or no room leaves it out of the photo, and the card says so.
    SetPlacedLook(manager->IsCatEquippedForPhoto(m_currentCat->ID()));
}
