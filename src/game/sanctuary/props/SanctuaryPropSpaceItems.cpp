// The half of `SanctuaryPropSpace` that knows which items fit the spot, and which of them the player has.

#include <algorithm>

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/IStudioProps.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/Obtainability.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"

namespace {

bool IsHeld(int itemID) {
    return InventoryManager::Current().GetItemQuantity(itemID) > 0;
}

// A blueprint in hand counts as well as one still to be found on the map.
bool CanGetBlueprint(const Balancing::ItemData& item) {
    const auto blueprint = item.GetBlueprintData();
    if (!blueprint) {
        Log::Error(LogID::BALANCING, "Couldn't find blueprint for prop: ({0}) {1}", item.ID, item.ANXName);
        return false;
    }
    return IsHeld(blueprint->BlueprintID) || Obtainability::IsObtainableOnMap(blueprint->BlueprintID, true);
}

}  // namespace

void SanctuaryPropSpace::FindFittingItems() {
    // Cleared before the lookups, so a spot without balancing data ends up with an empty list, not
    // a stale one.
    m_itemsOfCorrectType.clear();
    const auto& spots = BalancingData::InUse().Get<FurnitureSpotsBalancingData>();
    const auto spot = spots.GetSpot(m_id);
    // A spot has one starting prop at most. `Unlocked` uses this count to leave it out of the
    // reckoning.
    m_startingPropCount = spot && spot->StartingPropID > 0 ? 1 : 0;
    const auto allowed = spots.GetSpaceAllowedTypes(m_id);
    if (!allowed) {
        return Log::Error(LogID::BALANCING, "Couldn't find prop space balancing data for Prop Space ID:{0} Name:{1}",
                          m_id, Name());
    }
    for (const auto& item : BalancingData::InUse().Get<ItemBalancingData>().Data()) {
        // One shared type is enough, and an item that matches several is still added once.
        if (std::ranges::any_of(*allowed, [&](int type) { return item->CheckItemIsOfType(type); })) {
            m_itemsOfCorrectType.push_back(item);
        }
    }
}

const SanctuaryPropSpace::Items& SanctuaryPropSpace::ItemsOfCorrectType() {
    // An empty list is taken as not yet looked up. This lets callers ask before the first frame,
    // and a spot where nothing fits is searched again on every call.
    if (m_itemsOfCorrectType.empty()) FindFittingItems();
    return m_itemsOfCorrectType;
}

bool SanctuaryPropSpace::DoesItemFit(int itemId) {
    return std::ranges::any_of(ItemsOfCorrectType(), [itemId](const ItemPtr& item) { return item->ID == itemId; });
}

bool SanctuaryPropSpace::HasOptions() {
    return std::ranges::any_of(ItemsOfCorrectType(), [](const ItemPtr& item) { return IsHeld(item->ID); });
}

bool SanctuaryPropSpace::Unlocked() {
    int held = 0;
    for (const ItemPtr& item : ItemsOfCorrectType()) {
        // Counts different items, not quantities. With one starting prop, the first held item
        // makes 1 > 1, which fails, and a second makes 2 > 1, which unlocks; without a starting
        // prop, the first is enough.
        if (IsHeld(item->ID) && ++held > m_startingPropCount) return true;
        if (CanGetBlueprint(*item)) return true;
    }
    return false;
}

void SanctuaryPropSpace::GetSpaceFurnitureMatchingFilters(Items& itemDatas) {
    const FilterManager& filter = FilterManager::Current();
    // Overwrites what the caller passed in, and works on a copy so that the spot's own list stays
    // whole.
    itemDatas = ItemsOfCorrectType();
    std::erase_if(itemDatas, [&](const ItemPtr& item) {
        // Active filters replace the test for obtainable items; they are not added to it.
        return filter.FiltersActive() ? !filter.Passes(item->ID) : !Obtainability::IsObtainable(*item);
    });
}

void SanctuaryPropSpace::RefreshOptimalSetup() {
    // Both start at 0, so a player who owns nothing that fits gets equal powers, which
    // `IsOptimalSetup` reports as optimal.
    m_currentTagPower = m_possibleHighestTagPower = 0;
    const auto requirement = IPhotoRequirements::Active();
    for (const ItemPtr& item : ItemsOfCorrectType()) {
        const InventoryItemPtr owned = InventoryManager::Current().GetInventoryItem(item->ID);
        if (!owned) continue;
        const int power = owned->GetTagPowerForRequirement(requirement.get());
        const bool isHere = PropData() && PropData()->PropID == item->ID;
        if (isHere) m_currentTagPower = power;
        // In the studio, what stands elsewhere in the photo is what counts as taken.
        const auto studio = AsInterface<IStudioProps>(GameContext::Instance()->PhotoCustomiseScreen);
        // No value means that the studio is not open or gives no answer; the server's layout then
        // decides.
        const std::optional<bool> inPhoto = studio ? studio->IsPropInPhoto(item->ID) : std::nullopt;
        const bool taken = inPhoto ? *inPhoto : GameContext::Instance()->SanctuaryManager->IsPropInUse(item->ID);
        // The prop standing here is usually marked as in use, by this very spot, so it is let in
        // explicitly. With 3 here, 5 free and 8 taken elsewhere, the current power is 3 and the
        // highest 5.
        if (isHere || !taken) {
            m_possibleHighestTagPower = std::max(m_possibleHighestTagPower, power);
        }
    }
}
