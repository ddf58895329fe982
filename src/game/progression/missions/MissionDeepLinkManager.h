#pragma once

#include <functional>
#include <string>

#include "game/progression/missions/MissionManager.h"
#include "lib/ui/flow/ViewEnterParams.h"

/// Takes the player from a mission to the screen where its next objective can be done.
namespace MissionDeepLinkManager {

/// Where an objective leads: the trigger to fire, what it takes, and the scene that it opens.
struct ObjectiveLink {
    std::string Trigger;
    std::string TargetScene;
    ViewParams Params;
};
using ObjectiveLinker = std::function<ObjectiveLink(const Objective& objective)>;

/// The feature that owns the objectives of a type says where they lead. Photo objectives lead to the photo tasks.
void RegisterObjectiveLink(ObjectiveType type, ObjectiveLinker linker);

/// The first open objective of the mission, unless the tutorial takes over.
void DeeplinkMission(const Mission& mission);
/// By the link of the objective's type; a type without one leads nowhere. When the screen before the current one is
/// already the link's screen, the player goes back to it.
void DeeplinkObjective(const Objective& objective);
/// Whether the tutorial took the link over: while its furniture task is not done, nothing happens; between its breed
/// task and its photo-tag task, the link opens the photo spots.
bool CheckNUFOverrides();

}  // namespace MissionDeepLinkManager
