/*
 * Shows one owned prop and runs the purchase of its next level. `OnViewEnter` looks up the
 * inventory record, and the other methods read level and price from it. `NextLevelCost` decides
 * whether there is anything to buy, both for the display and for the purchase. After a successful
 * request the event is raised and the celebration starts, and the display is refreshed whether the
 * request succeeded or not.
 */
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Button.h"
#include "game/app/TriggerWords.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/items/ItemTagViews.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"
#include "game/sanctuary/furniture/PropStand.h"
#include "lib/text/components/LocaliseTextBase.h"

namespace {

// Shared by all instances, so a listener can subscribe without a popup being open.
Resettable<Event<InventoryItemPtr, int, int>> s_onLevelUpSuccess;

}  // namespace

VELMORA_TYPE(FurnitureLevelUpPopup)

void FurnitureLevelUpPopup::Describe(Type<FurnitureLevelUpPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("itemComposite", &FurnitureLevelUpPopup::m_itemComposite)
        .Required("stand", &FurnitureLevelUpPopup::m_stand)
        .Required("levelText", &FurnitureLevelUpPopup::m_levelText)
        .Required("maxLevelText", &FurnitureLevelUpPopup::m_maxLevelText)
        .Required("levelUpButton", &FurnitureLevelUpPopup::m_levelUpButton)
        .Required("levelUpButtonCost", &FurnitureLevelUpPopup::m_levelUpButtonCost)
        .Required("levelUpToast", &FurnitureLevelUpPopup::m_levelUpToast)
        .Required("animator", &FurnitureLevelUpPopup::m_animator)
        .Optional("lerpTime", &FurnitureLevelUpPopup::m_lerpTime)
        .Method("_UpgradeFurniture", &FurnitureLevelUpPopup::_UpgradeFurniture)
        .Method("_LaunchInfoPopup", &FurnitureLevelUpPopup::_LaunchInfoPopup);
}

Event<InventoryItemPtr, int, int>& FurnitureLevelUpPopup::OnLevelUpSuccess() {
    return *s_onLevelUpSuccess;
}

void FurnitureLevelUpPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    m_itemInstance = params ? InventoryManager::Current().GetInventoryItem(params->ItemID) : nullptr;
    m_levelUpToast->SetActive(false);
    // Missing parameters also leave the record null, so past this check `params` can be used.
    if (!m_itemInstance || !m_itemInstance->ItemData()) {
        throw std::invalid_argument("FurnitureLevelUpPopup needs one of the player's props");
    }
    // The same ID names both the inventory item and its prop.
    m_stand->SpawnPropVisuals(Data::PropDatabase::Instance()->GetPropByID(params->ItemID));
    RefreshUI();
}

std::shared_ptr<const Balancing::FurnitureLevelCostsData> FurnitureLevelUpPopup::NextLevelCost() const {
    // The player's own cap comes first: at level 5 with a cap of 5 there is no cost, even if the
    // tables hold a sixth level.
    if (!m_itemInstance || m_itemInstance->Level() >= VOSKUser::Current()->MaxFurnitureLevel()) return nullptr;
    return m_itemInstance->GetNextLevelCost();
}

void FurnitureLevelUpPopup::RefreshUI() {
    m_itemComposite->Show(m_itemInstance->ItemData());
    m_levelText->UpdateParameters(m_itemInstance->Level());
    m_levelUpButton->SetInteractable(m_itemInstance->CanLevelUp());

    const auto cost = NextLevelCost();
    m_maxLevelText->Object().SetActive(!cost);
    // Asks the record directly, past the player's cap. If a next level exists there, the prop is
    // only capped for now; if not, it has reached its last level.
    m_maxLevelText->SetKey(m_itemInstance->GetNextLevelCost() ? "furniture.level_capped" : "furniture.max_level");
    m_levelUpButtonCost->Object().SetActive(cost != nullptr);
    if (!cost) return;
    m_levelUpButtonCost->SetCostData({CostContainerData::OfCurrency(CurrencyType::Soft, cost->SCRequired),
                                      CostContainerData::OfItem(m_itemInstance->BlueprintID(), cost->PartsRequired)});
}

Routine FurnitureLevelUpPopup::_UpgradeFurniture() {
    // Taken before the request and kept for the event, because once the level has gone up
    // `NextLevelCost` would give the price of the level after it.
    const auto cost = NextLevelCost();
    if (!cost) co_return;

    // Lives until the coroutine ends, so input stays blocked through the wait and until the
    // display has been refreshed, which keeps a second tap from sending another request.
    const EnableInputScope blockInput(false, "Level up item request", true);
    auto* inventory = VOSK::Online::GetService<VOSK::Online::VOSKInventoryService>();
    if (co_await inventory->LevelUpItem(m_itemInstance->ItemID(), cost->FurnitureLevel)) {
        TriggerWords::Raise("furniture_level_up_request_complete");
        OnLevelUpSuccess().Raise(m_itemInstance, cost->SCRequired, cost->PartsRequired);
        Celebrate();
    }
    RefreshUI();
}

void FurnitureLevelUpPopup::Celebrate() {
    // The exchange hands out true once and false from then on, so of three scores only the first
    // plays the sound. Each runs its own routine, and they count up together.
    for (bool playAudio = true; const auto& score : GetComponentsInChildren<ItemTagQualityComponent>()) {
        score->StartRoutine(score->LerpToValue(m_itemInstance, m_lerpTime, std::exchange(playAudio, false)));
    }
    // Starts its animation again.
    m_levelUpToast->SetActive(false);
    m_levelUpToast->SetActive(true);
    m_animator->SetTrigger("FurnitureLevelUpApply");
}
