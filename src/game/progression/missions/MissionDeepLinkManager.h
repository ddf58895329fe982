#pragma once

#include <string>

#include "game/progression/missions/MissionManager.h"

/// Takes the player from a mission to the screen where its next objective can be done.
namespace MissionDeepLinkManager {

/// The first open objective of the mission, unless the tutorial takes over.
void DeeplinkMission(const Mission& mission);
/// Photo objectives lead to the photo tasks, breeding ones to the first stall: its nursery while it breeds, else the
/// parent selection. When the screen before the current one is already that screen, the player goes back to it.
void DeeplinkObjective(const Objective& objective);
/// Whether the tutorial took the link over: while its furniture task is not done, nothing happens; between its breed
/// task and its photo-tag task, the link opens the photo spots.
bool CheckNUFOverrides();

}  // namespace MissionDeepLinkManager
