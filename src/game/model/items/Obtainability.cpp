/*
 * Tells whether an item is held or can be come by, mostly by asking about the blueprint that its
 * balancing data names. Ownership comes from the inventory, nodes and rewards from the item
 * manager, and the other offers from managers reached through IItemSource. IsObtainable looks at
 * nodes, locked ones included, and at rewards, while GetObtainMethods gathers flags for what gives
 * the blueprint now, and IsCurrentlyObtainable reduces those flags to yes or no.
 */
#include "game/model/items/Obtainability.h"

#include "game/app/GameContext.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/items/IItemSources.h"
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

bool Obtainability::IsObtainableByFOMO(const Balancing::ItemData& item, int itemID) {
    const auto slots = AsInterface<IItemSource>(GameContext::Instance()->FOMOManager);
    // A null interface counts as offering nothing, here and for gacha.
    return slots && slots->OffersItem(item, itemID);
}

bool Obtainability::IsObtainableByGacha(const Balancing::ItemData& item, int itemID) {
    const auto machines = AsInterface<IItemSource>(GameContext::Instance()->GachaManager);
    return machines && machines->OffersItem(item, itemID);
}

ObtainMethod Obtainability::GetObtainMethods(const Balancing::ItemData& item) {
    const auto blueprint = item.GetBlueprintData();
    // The methods concern the blueprint alone, so an item without one gets None even when the
    // player holds it.
    if (!blueprint) return ObtainMethod::None;
    const int blueprintID = blueprint->BlueprintID;
    ObtainMethod methods = IsObtainableOnMap(blueprintID, true) ? ObtainMethod::NodeGacha : ObtainMethod::None;
    if (IsObtainableByFOMO(item, blueprintID)) methods = methods | ObtainMethod::FOMO;
    // Flags add up: a blueprint on an unlocked node and in a gacha machine gives 1 | 8 = 9.
    if (IsObtainableByGacha(item, blueprintID)) methods = methods | ObtainMethod::Gacha;
    return methods;
}

bool Obtainability::IsCurrentlyObtainable(const Balancing::ItemData& item, bool alwaysIncludeOwned) {
    // With alwaysIncludeOwned false, ownership is not considered, and rewards do not count in
    // either case.
    return (alwaysIncludeOwned && HasItemOrItsBlueprint(item)) || GetObtainMethods(item) != ObtainMethod::None;
}
