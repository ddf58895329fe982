#include "game/model/items/Obtainability.h"

#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"

namespace {

bool HasItemOrItsBlueprint(const Balancing::ItemData& item) {
    const InventoryManager& inventory = InventoryManager::Current();
    if (inventory.GetItemQuantity(item.ID) > 0) return true;
    const auto blueprint = item.GetBlueprintData();
    return blueprint && inventory.GetItemQuantity(blueprint->BlueprintID) > 0;
}

}  // namespace

bool Obtainability::IsObtainableOnMap(int itemID, bool mustBeUnlocked) {
    return !ItemManager::Current().GetItemNodes(itemID, mustBeUnlocked).empty();
}

bool Obtainability::IsObtainableInReward(int itemID) {
    return ItemManager::Current().ItemToRewards().contains(itemID);
}

bool Obtainability::IsObtainable(const Balancing::ItemData& item) {
    if (HasItemOrItsBlueprint(item)) return true;
    const auto blueprint = item.GetBlueprintData();
    return blueprint &&
           (IsObtainableOnMap(blueprint->BlueprintID, false) || IsObtainableInReward(blueprint->BlueprintID));
}

ObtainMethod Obtainability::GetObtainMethods(const Balancing::ItemData& item) {
    const auto blueprint = item.GetBlueprintData();
    if (!blueprint) return ObtainMethod::None;
    // TODO(rewards): FOMO when an unlocked limited-time slot holds the blueprint, Gacha when an active machine does.
    return IsObtainableOnMap(blueprint->BlueprintID, true) ? ObtainMethod::NodeGacha : ObtainMethod::None;
}

bool Obtainability::IsCurrentlyObtainable(const Balancing::ItemData& item, bool alwaysIncludeOwned) {
    return (alwaysIncludeOwned && HasItemOrItsBlueprint(item)) || GetObtainMethods(item) != ObtainMethod::None;
}
