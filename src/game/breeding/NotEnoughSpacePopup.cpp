/*
 * Tells the player that there is no room for another cat, with a message and objects that depend
 * on whether a further population upgrade exists, and leads on to the population popup. The choice
 * is made afresh each time the view is entered.
 */
#include "game/breeding/NotEnoughSpacePopup.h"

#include "engine/assets/Type.h"
#include "game/app/params/PopulationPopupParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/CostTables.h"
#include "game/model/VOSKUser.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(NotEnoughSpacePopup)

void NotEnoughSpacePopup::Describe(Type<NotEnoughSpacePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("infoText", &NotEnoughSpacePopup::m_infoText)
        .Optional("enableBelowMaxPopulation", &NotEnoughSpacePopup::m_enableBelowMaxPopulation)
        .Optional("enableAtMaxPopulation", &NotEnoughSpacePopup::m_enableAtMaxPopulation)
        .Method("IncreasePopulationOnClick", &NotEnoughSpacePopup::IncreasePopulationOnClick);
}

void NotEnoughSpacePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // No next cost entry for the present limit means that the population cannot grow further; the
    // two object lists are switched in opposite directions by this one answer.
    const bool canGrow = BalancingManager::Get<PopulationUpgradeCostsBalancingData>().GetNextUpgradeCostData(
                             VOSKUser::Current()->PopulationLimit()) != nullptr;
    m_infoText->SetKey(canGrow ? "breeding.meet_error_message_1" : "breeding.meet_error_message_2");
    for (const auto& object : m_enableBelowMaxPopulation) object->SetActive(canGrow);
    for (const auto& object : m_enableAtMaxPopulation) object->SetActive(!canGrow);
}

void NotEnoughSpacePopup::IncreasePopulationOnClick() {
    ClosePopup();
    auto params = std::make_shared<PopulationPopupParams>();
    // Tells the next popup where it was opened from.
    params->LaunchContext = "BreedCollectFull";
    FlowManager::Instance()->Trigger("GoToPopulationPopup", params);
}
