#include "game/model/items/Obtainability.h"

#include "game/app/GameContext.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"
#include "game/rewards/gacha/GachaManager.h"
#include "game/rewards/slots/FOMOManager.h"
#include "game/rewards/store/StorePopupGachaTabUI.h"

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
    ObtainMethod methods =
        IsObtainableOnMap(blueprint->BlueprintID, true) ? ObtainMethod::NodeGacha : ObtainMethod::None;
    if (const auto fomo = GameContext::Instance()->FOMOManager; fomo && fomo->UserFOMOState()) {
        const auto& slots = fomo->UserFOMOState()->FurnitureSpots();
        const bool inSlot = slots && std::ranges::any_of(*slots, [&](const auto& slot) {
                                return !slot->IsLocked() && slot->ReceivedReward() &&
                                       !slot->ReceivedReward()->Items.empty() &&
                                       slot->ReceivedReward()->Items.front().ItemID == blueprint->BlueprintID;
                            });
        if (inSlot) methods = methods | ObtainMethod::FOMO;
    }
    if (const auto gacha = GameContext::Instance()->GachaManager) {
        for (const auto& active : StorePopupGachaTabUI::GetActiveGachas()) {
            if (gacha->GetGachaChances(active.GachaID)->GetItem(blueprint->BlueprintID)) {
                methods = methods | ObtainMethod::Gacha;
                break;
            }
        }
    }
    return methods;
}

bool Obtainability::IsCurrentlyObtainable(const Balancing::ItemData& item, bool alwaysIncludeOwned) {
    return (alwaysIncludeOwned && HasItemOrItsBlueprint(item)) || GetObtainMethods(item) != ObtainMethod::None;
}
