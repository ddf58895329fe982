/*
 * Turns a mission into a screen change. DeeplinkMission lets the tutorial step in first, then
 * hands the first open objective to DeeplinkObjective, which resolves its type to a trigger for
 * the flow. The linkers sit in one shared map, so a feature has to register its type before a link
 * of that type is followed. Where no link can be found, the player stays on the current screen.
 */
#include "game/progression/missions/MissionDeepLinkManager.h"

#include <map>

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "lib/ui/flow/FlowDefinitions.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/flow/UIView.h"

using Ombrel::FlatFlowManager::UIScreenDefinition;

namespace {

// Filled while the statics start, so it is built on first use whatever their order.
std::map<ObjectiveType, MissionDeepLinkManager::ObjectiveLinker>& Linkers() {
    static std::map<ObjectiveType, MissionDeepLinkManager::ObjectiveLinker> linkers;
    return linkers;
}

}  // namespace

void MissionDeepLinkManager::RegisterObjectiveLink(ObjectiveType type, ObjectiveLinker linker) {
    // Registering a type again replaces its earlier linker.
    Linkers()[type] = std::move(linker);
}

void MissionDeepLinkManager::DeeplinkMission(const Mission& mission) {
    if (CheckNUFOverrides()) return;
    const auto& missions = GameContext::Instance()->MissionManager;
    if (!missions) return;
    for (const auto& objective : missions->GetObjectivesForMission(mission.ID)) {
        if (objective->IsComplete()) continue;
        DeeplinkObjective(*objective);
        return;
    }
    // A mission without objectives ends here too.
    Log::Warning(LogID::MISSIONS, "All objectives complete, cannot deeplink anywhere");
}

bool MissionDeepLinkManager::CheckNUFOverrides() {
    if (!TutorialGate::IsTutorialRunning()) return false;
    if (!TutorialGate::HasFinishedTutorial("Step02_CustomiseFurnitureTask")) return true;
    if (TutorialGate::HasFinishedTutorial("Step03_BreedCatTask") &&
        !TutorialGate::HasFinishedTutorial("Step04_PhotoTagTask")) {
        FlowManager::Instance()->Trigger("PhotoSpotSelectScreen");
        return true;
    }
    // With the furniture task done but the breed task still open, the normal link goes ahead.
    return false;
}

void MissionDeepLinkManager::DeeplinkObjective(const Objective& objective) {
    ObjectiveLink link;
    if (objective.Type == ObjectiveType::photo) {
        // Photo is settled before the map is searched, so a linker registered for that type is not
        // called.
        link = {.Trigger = "GoToPhotoNodeSelect", .TargetScene = "PhotoNodeSelectScreen"};
    } else if (const auto linker = Linkers().find(objective.Type); linker != Linkers().end()) {
        link = linker->second(objective);
    } else {
        Log::Warning(LogID::MISSIONS, "{0}: Unsupported deeplink", EnumName(objective.Type));
        return;
    }

    const auto flow = FlowManager::Instance();
    const auto screen = flow->CurrentScreen();
    // The cast is unchecked: it relies on the flow's screens being defined by a
    // UIScreenDefinition.
    const auto* definition = screen ? static_cast<const UIScreenDefinition*>(screen->ViewDefinition()) : nullptr;
    // Going back, rather than triggering, keeps the same screen from being opened on top of
    // itself; link.Params go unused on this path.
    if (definition && definition->PreviousUIScreen && definition->PreviousUIScreen->SceneName == link.TargetScene) {
        Log::Warning(LogID::MISSIONS, "The screen before this one is {0} already: going back to it", link.TargetScene);
        flow->ReturnToPreviousScreen();
        return;
    }
    flow->Trigger(link.Trigger, link.Params);
}
