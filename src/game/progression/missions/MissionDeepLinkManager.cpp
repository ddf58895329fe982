#include "game/progression/missions/MissionDeepLinkManager.h"

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/ParentSelectionScreen.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "lib/ui/flow/FlowDefinitions.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/flow/UIView.h"

using Ombrel::FlatFlowManager::UIScreenDefinition;
using Ombrel::Tutorial::TutorialManager;

void MissionDeepLinkManager::DeeplinkMission(const Mission& mission) {
    if (CheckNUFOverrides()) return;
    const auto& missions = GameContext::Instance()->MissionManager;
    if (!missions) return;
    for (const auto& objective : missions->GetObjectivesForMission(mission.ID)) {
        if (objective->IsComplete()) continue;
        DeeplinkObjective(*objective);
        return;
    }
    Log::Warning(LogID::MISSIONS, "All objectives complete, cannot deeplink anywhere");
}

bool MissionDeepLinkManager::CheckNUFOverrides() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials || !tutorials->IsInTutorial()) return false;
    if (!tutorials->IsTutorialFinished("Step02_CustomiseFurnitureTask")) return true;
    if (tutorials->IsTutorialFinished("Step03_BreedCatTask") && !tutorials->IsTutorialFinished("Step04_PhotoTagTask")) {
        FlowManager::Instance()->Trigger("PhotoSpotSelectScreen");
        return true;
    }
    return false;
}

void MissionDeepLinkManager::DeeplinkObjective(const Objective& objective) {
    std::string trigger, targetScene;
    ViewParams params;
    switch (objective.Type) {
        case ObjectiveType::photo:
            trigger = "GoToPhotoNodeSelect";
            targetScene = "PhotoNodeSelectScreen";
            break;
        case ObjectiveType::breed: {
            const auto& breeding = GameContext::Instance()->BreedingManager;
            const BreedingStallPtr stall =
                breeding && !breeding->BreedingStalls().empty() ? breeding->BreedingStalls().front() : nullptr;
            // A player without a stall has nothing to breed in yet: the parent selection says so.
            params = std::make_shared<ParentSelectionScreen::BreedingSelectionParams>(
                stall, ParentSelectionScreen::PreviousScreen::Missions, nullptr);
            if (stall && stall->BreedInProgress()) {
                trigger = "GoToNursery";
                targetScene = "NurseryScreen";
            } else {
                trigger = "DeeplinkToBreedSelect";
                targetScene = "BreedingSelect";
            }
            break;
        }
        default: Log::Warning(LogID::MISSIONS, "{0}: Unsupported deeplink", EnumName(objective.Type)); return;
    }

    const auto flow = FlowManager::Instance();
    const auto screen = flow->CurrentScreen();
    const auto* definition = screen ? static_cast<const UIScreenDefinition*>(screen->ViewDefinition()) : nullptr;
    if (definition && definition->PreviousUIScreen && definition->PreviousUIScreen->SceneName == targetScene) {
        Log::Warning(LogID::MISSIONS, "The screen before this one is {0} already: going back to it", targetScene);
        flow->ReturnToPreviousScreen();
        return;
    }
    flow->Trigger(trigger, params);
}
