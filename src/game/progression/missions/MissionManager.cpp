#include "game/progression/missions/MissionManager.h"

#include "engine/assets/Type.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"

VELMORA_TYPE(MissionManager)

void MissionManager::OnCreate() {
    GameContext::Instance()->MissionManager = this;
}

void MissionManager::SkipMission(int missionID, SkipTimerModes mode, int watchCount) {
    CoroutineManager::Instance()->RunBlockingOperation(
        VOSK::Online::GetService<VOSK::Online::VOSKMissionService>()->SkipMission(missionID, mode, watchCount));
}
