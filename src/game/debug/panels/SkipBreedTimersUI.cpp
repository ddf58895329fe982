/*
 * Passes the seconds chosen on the page to the debug breeding service, which sends them to the
 * server as they are, without a range check.
 */
#include "game/debug/panels/SkipBreedTimersUI.h"

#include "engine/assets/Type.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"

VELMORA_TYPE(SkipBreedTimersUI)

void SkipBreedTimersUI::Describe(Type<SkipBreedTimersUI>& type) {
    type.Base<DebugPage>().Method("SkipBreedTime", &SkipBreedTimersUI::SkipBreedTime);
}

void SkipBreedTimersUI::SkipBreedTime(int seconds) {
    VOSK::Online::GetService<VOSK::Online::VOSKDebugBreedingService>()->SkipTimers(seconds);
}
