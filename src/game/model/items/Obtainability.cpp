#include "game/model/items/Obtainability.h"

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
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

bool Obtainability::IsObtainableByFOMO(const Balancing::ItemData& item, int itemID) {
    try {
        const auto fomo = GameContext::Instance()->FOMOManager;
        const UserFOMO* state = fomo && fomo->UserFOMOState() ? &*fomo->UserFOMOState() : nullptr;
        if (!state || !state->FurnitureSpots()) return false;
        for (const auto& slot : *state->FurnitureSpots()) {
            if (!slot->ReceivedReward() || slot->ReceivedReward()->Items.empty()) {
                Log::Exception(LogID::FOMO, "Reward Items empty for fomo slot. FomoID {0}, FomoBucketContentID {1}",
                               slot->FomoID(), slot->BucketContentID());
                continue;
            }
            if (slot->IsLocked()) continue;
            const auto& items = slot->ReceivedReward()->Items;
            if (std::ranges::any_of(
                    items, [&](const auto& reward) { return reward.ItemID == item.ID || reward.ItemID == itemID; })) {
                return true;
            }
        }
    } catch (const std::exception& error) {
        Log::Exception(LogID::FOMO, "{}", error.what());
    }
    return false;
}

bool Obtainability::IsObtainableByGacha(int itemID) {
    const auto gacha = GameContext::Instance()->GachaManager;
    if (!gacha) return false;
    return std::ranges::any_of(StorePopupGachaTabUI::GetActiveGachas(), [&](const auto& active) {
        return gacha->GetGachaChances(active.GachaID)->GetItem(itemID) != nullptr;
    });
}

ObtainMethod Obtainability::GetObtainMethods(const Balancing::ItemData& item) {
    const auto blueprint = item.GetBlueprintData();
    if (!blueprint) return ObtainMethod::None;
    const int blueprintID = blueprint->BlueprintID;
    ObtainMethod methods = IsObtainableOnMap(blueprintID, true) ? ObtainMethod::NodeGacha : ObtainMethod::None;
    if (IsObtainableByFOMO(item, blueprintID)) methods = methods | ObtainMethod::FOMO;
    if (IsObtainableByGacha(blueprintID)) methods = methods | ObtainMethod::Gacha;
    return methods;
}

bool Obtainability::IsCurrentlyObtainable(const Balancing::ItemData& item, bool alwaysIncludeOwned) {
    return (alwaysIncludeOwned && HasItemOrItsBlueprint(item)) || GetObtainMethods(item) != ObtainMethod::None;
}
