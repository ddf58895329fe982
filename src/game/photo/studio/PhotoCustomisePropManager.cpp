/*
 * Stages props in the furniture spaces of one photo spot. Init picks the spot's spaces and lists
 * the owned items that fit each; EquipProp then changes a space through a routine that previews
 * the prop, asks the sanctuary's layout to accept it, and spawns it or rolls back. The floating
 * button, PhotoCustomisePropSpace, finds its space among the manager's by id, so it has none until
 * Init has run. It opens the choice of props and refreshes its look and badges when the manager
 * reports a placement or the inventory changes.
 */
#include "game/photo/studio/PhotoCustomisePropManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/model/items/InventoryItemData.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "lib/content/audio/AudioManager.h"

VELMORA_TYPE(PhotoCustomisePropManager)
VELMORA_TYPE(PhotoCustomisePropSpace)

namespace {

std::shared_ptr<const Balancing::ItemData> FindItem(int itemID) {
    return BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID);
}

int OwnedQuantity(int itemID) {
    const auto& inventory = GameContext::Instance()->InventoryManager;
    return inventory ? inventory->GetItemQuantity(itemID) : 0;
}

}  // namespace

void PhotoCustomisePropManager::Describe(Type<PhotoCustomisePropManager>& type) {
    type.Optional("placeSound", &PhotoCustomisePropManager::m_placeSound).Names("sound");
}

// Looks at the inventory quantity alone, not at whether the item already stands in some space.
bool PhotoCustomisePropManager::OwnsFittingItem(SanctuaryPropSpace& space) {
    return std::ranges::any_of(space.ItemsOfCorrectType(),
                               [](const ItemPtr& item) { return OwnedQuantity(item->ID) > 0; });
}

void PhotoCustomisePropManager::Init(std::shared_ptr<const Balancing::PhotoSpotData> photoSpotData) {
    const auto& spawner = GameContext::Instance()->SanctuaryPropSpawner;
    m_furnitureSpots = spawner ? spawner->PropSpaces() : Spaces{};
    // Runs backwards so that erasing an entry does not shift those still to be visited. The test
    // comes before the decrement: three spaces are visited as 2, 1, 0, and an empty list is
    // skipped. Without spot data every space is dropped.
    for (size_t i = m_furnitureSpots.size(); i-- > 0;) {
        const auto& space = m_furnitureSpots[i];
        const bool inSpot =
            space && photoSpotData && std::ranges::count(photoSpotData->FurnitureSpotIDs, space->ID()) > 0;
        if (!inSpot) {
            m_furnitureSpots.erase(m_furnitureSpots.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        space->RefreshOptimalSetup();
        space->EnablePropSpaceIndicator(!space->PropData() && OwnsFittingItem(*space));
    }

    // Quantities are read here and not again, so ValidProps keeps the state of the inventory at
    // the last Init. The lists are keyed by the address of the space.
    m_validProps.clear();
    for (const auto& space : m_furnitureSpots) {
        auto& valid = m_validProps[space.Get()];
        for (const auto& item : space->ItemsOfCorrectType()) {
            if (OwnedQuantity(item->ID) >= 1) valid.push_back(item);
        }
    }
}

const std::vector<PhotoCustomisePropManager::ItemPtr>& PhotoCustomisePropManager::ValidProps(
    const SanctuaryPropSpace& space) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<ItemPtr> none;
    const auto found = m_validProps.find(&space);
    return found == m_validProps.end() ? none : found->second;
}

void PhotoCustomisePropManager::OnDisable() {
    for (const auto& space : m_furnitureSpots) {
        if (space) space->EnablePropSpaceIndicator(false);
    }
}

// A null prop empties the space, and its indicator then comes back if the player owns something
// that fits.
void PhotoCustomisePropManager::EquipProp(ItemPtr prop, Handle<SanctuaryPropSpace> propSpace) {
    if (!propSpace) return;
    StartRoutine(EquipRoutine(prop, propSpace));
    propSpace->EnablePropSpaceIndicator(!prop && OwnsFittingItem(*propSpace));
    AudioManager::Instance()->PlayOneShot(m_placeSound);
}

Routine PhotoCustomisePropManager::EquipRoutine(ItemPtr prop, Handle<SanctuaryPropSpace> space) {
    // An id of -1 stands for no prop, in the layout call and in the swap event as well.
    const int newPropID = prop ? prop->ID : -1;
    const auto placed = space->PropData();
    const int oldPropID = placed ? placed->PropID : -1;
    if (placed && placed->PropID == newPropID) co_return;

    // Lives in the routine's frame, so input stays blocked across the waits and is released on
    // every way out.
    const EnableInputScope blockInput(false, "PhotoCustomisePropManager: EquipProp");
    ++m_equipping;
    OnPropEquipStart.Raise(space, prop);
    // Shown before the layout has answered, so that the player sees the prop during the wait.
    if (prop) space->PreviewProp(newPropID);

    const auto& layout = GameContext::Instance()->SanctuaryManager;
    // A missing layout counts as a refusal and takes the rollback path.
    const bool accepted = layout && co_await layout->SetPropInSpace(space->ID(), newPropID);
    // The space may have been destroyed during the wait, so the handle is tested again after it.
    if (!space) co_return;
    if (!accepted) {
        // The cats that were lifted off the space go back, and the tags are checked again, as after a placement.
        space->DisablePreview(true);
        --m_equipping;
        // Listeners get the item that stood there before, or null for an empty space.
        OnPropEquipped.Raise(space, placed ? FindItem(oldPropID) : nullptr);
        co_return;
    }

    // One owned prop stands in one space only.
    if (newPropID > 0 && GameContext::Instance()->SanctuaryPropSpawner) {
        // Goes through the spawner's spaces, not just this photo's, so a space outside the spot
        // that still holds the prop is spawned again too.
        for (const auto& other : GameContext::Instance()->SanctuaryPropSpawner->PropSpaces()) {
            if (other && other != space && other->PropData() && other->PropData()->PropID == newPropID) {
                co_await other->SpawnProp(true, false);
            }
        }
    }
    // A placed prop already has its preview standing, which is swapped for the real one. Emptying
    // made no preview, so the space is spawned directly.
    if (prop) {
        co_await space->ReplacePreviewProp();
    } else {
        co_await space->SpawnProp(true, false);
    }
    if (!space) co_return;

    // Lowered before the event, so that listeners no longer find this placement counted as
    // running.
    --m_equipping;
    OnPropEquipped.Raise(space, prop);
    // Carries the old and the new id: placing item 12 in an empty space reports -1 and 12.
    SanctuaryPropSpace::OnPropSwapped().Raise(space->ID(), oldPropID, newPropID);
    if (const auto& badging = GameContext::Instance()->BadgingManager; badging && newPropID > 0) {
        badging->ClearItemFromBadgeList(newPropID);
    }
}

// Searches this photo's spaces only; a prop standing elsewhere in the sanctuary does not count.
bool PhotoCustomisePropManager::IsPropEquippedForPhoto(int propID) const {
    return std::ranges::any_of(m_furnitureSpots, [propID](const Handle<SanctuaryPropSpace>& space) {
        return space && space->PropData() && space->PropData()->PropID == propID;
    });
}

std::vector<std::shared_ptr<const Data::PropData>> PhotoCustomisePropManager::GetPropsEquippedInPhoto() const {
    std::vector<std::shared_ptr<const Data::PropData>> props;
    for (const auto& space : m_furnitureSpots) {
        if (space && space->PropData()) props.push_back(space->PropData());
    }
    return props;
}

std::vector<PhotoCustomisePropManager::ItemPtr> PhotoCustomisePropManager::GetItemDataEquippedInPhoto() const {
    std::vector<ItemPtr> items;
    for (const auto& prop : GetPropsEquippedInPhoto()) {
        // Props whose id has no item in the tables are left out, so this list can be shorter than
        // that of the props.
        if (auto item = FindItem(prop->PropID)) items.push_back(std::move(item));
    }
    return items;
}

std::vector<std::shared_ptr<const InventoryItemData>> PhotoCustomisePropManager::GetOwnedPropsForSpace(
    const SanctuaryPropSpace& space) const {
    std::vector<std::shared_ptr<const InventoryItemData>> owned;
    const auto& inventory = GameContext::Instance()->InventoryManager;
    if (!inventory) return owned;
    // Which items fit comes from the last Init, but their entries are fetched fresh, and an item
    // without an entry is skipped.
    for (const auto& item : ValidProps(space)) {
        if (auto entry = inventory->GetInventoryItem(item->ID)) owned.push_back(std::move(entry));
    }
    return owned;
}

// The floating button.

void PhotoCustomisePropSpace::Describe(Type<PhotoCustomisePropSpace>& type) {
    type.Optional("badges", &PhotoCustomisePropSpace::m_badges)
        .Optional("callToActionVisuals", &PhotoCustomisePropSpace::m_callToActionVisuals)
        .Optional("normalVisuals", &PhotoCustomisePropSpace::m_normalVisuals)
        .Optional("tutorialTarget", &PhotoCustomisePropSpace::m_tutorialTarget)
        .Optional("propManager", &PhotoCustomisePropSpace::m_propManager)
        .Method("EnterCarousel", &PhotoCustomisePropSpace::EnterCarousel);
}

// Safe to repeat: what has been found is kept, and what is missing is looked for again. The space
// stays null while the manager has none with this id.
void PhotoCustomisePropSpace::ResolveSpace() {
    const auto& screen = GameContext::Instance()->PhotoCustomiseScreen;
    if (!m_propManager && screen) m_propManager = screen->PropManager();
    if (m_propManager && !m_furnitureSpace) {
        for (const auto& space : m_propManager->FurnitureSpots()) {
            if (space && space->ID() == PropSpaceID) m_furnitureSpace = space;
        }
    }
}

void PhotoCustomisePropSpace::AssignSpace(int propSpaceID) {
    // A different id drops the cached space and the visited mark, so the button can show badges
    // again. The same id keeps both.
    if (propSpaceID != PropSpaceID) {
        PropSpaceID = propSpaceID;
        m_furnitureSpace = nullptr;
        m_entered = false;
    }
    ResolveSpace();
    if (m_furnitureSpace) m_furnitureSpace->RefreshOptimalSetup();
    UpdateBadging();
}

void PhotoCustomisePropSpace::OnFirstFrame() {
    ResolveSpace();
    if (m_propManager) m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomisePropSpace::OnPropEquipped);
    if (const auto& inventory = GameContext::Instance()->InventoryManager) {
        inventory->OnInventoryUpdated.Subscribe(this, &PhotoCustomisePropSpace::UpdateBadging);
    }
    if (m_furnitureSpace) m_furnitureSpace->RefreshOptimalSetup();
    if (m_tutorialTarget) m_tutorialTarget->SetActive(false);
    UpdateBadging();
}

void PhotoCustomisePropSpace::OnDestroy() {
    if (m_propManager) m_propManager->OnPropEquipped.Unsubscribe(this);
    if (const auto& inventory = GameContext::Instance()->InventoryManager)
        inventory->OnInventoryUpdated.Unsubscribe(this);
}

void PhotoCustomisePropSpace::OnPropEquipped() {
    if (m_furnitureSpace) m_furnitureSpace->RefreshOptimalSetup();
    UpdateBadging();
}

void PhotoCustomisePropSpace::EnterCarousel() {
    // Set before the refresh, so that the badge goes at once. It stays away until the button is
    // given another space.
    m_entered = true;
    UpdateBadging();
    if (const auto& screen = GameContext::Instance()->PhotoCustomiseScreen) screen->PopulatePropsForSpot(PropSpaceID);
    if (m_tutorialTarget) m_tutorialTarget->SetActive(false);
}

void PhotoCustomisePropSpace::SetTutorialTargetActive() {
    if (m_tutorialTarget) m_tutorialTarget->SetActive(true);
}

// The call to action depends on the space's setup and is updated even after a visit; the visited
// mark silences only the badges.
void PhotoCustomisePropSpace::UpdateBadging() {
    if (!m_furnitureSpace || !m_propManager) return;
    if (m_badges) m_badges->DisableAll();
    const bool optimal = m_furnitureSpace->IsOptimalSetup();
    if (m_callToActionVisuals) m_callToActionVisuals->SetActive(!optimal);
    if (m_normalVisuals) m_normalVisuals->SetActive(optimal);
    if (m_entered || !m_badges) return;

    const auto& badging = GameContext::Instance()->BadgingManager;
    bool unseen = false, actionable = false;
    const bool empty = !m_furnitureSpace->PropData();
    for (const auto& entry : m_propManager->GetOwnedPropsForSpace(*m_furnitureSpace)) {
        const int id = entry->ItemData() ? entry->ItemData()->ID : -1;
        if (badging && !badging->HaveSeenItem(id)) unseen = true;
        // An owned prop calls for action if it can level up, or if the space is empty and the prop
        // is not yet in this photo. With the space filled, only levelling up counts.
        if (entry->CanLevelUp() || (empty && !m_propManager->IsPropEquippedForPhoto(id))) actionable = true;
    }
    // One badge at most: something to do outranks something new.
    if (actionable) {
        m_badges->SetBadgeActive(Badges::BadgeTypes::Exclamation, true);
    } else if (unseen) {
        m_badges->SetBadgeActive(Badges::BadgeTypes::New, true);
    }
}
