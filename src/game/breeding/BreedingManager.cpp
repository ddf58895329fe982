#include "game/breeding/BreedingManager.h"

#include "engine/assets/Type.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ValueOr;
using namespace VOSK::Online;

VELMORA_TYPE(BreedingManager)

void BreedingManager::OnCreate() {
    GameContext::Instance()->BreedingManager = this;
    MessageDispatcher::Instance()->AddMessageHandler("breeding_stall_list", this, &BreedingManager::OnStallsReceived);
    MessageDispatcher::Instance()->AddMessageHandler("breeding_stall", this, &BreedingManager::OnStallReceived);
}

void BreedingManager::OnStallsReceived(const Json::Array& stalls) {
    for (const Json& stall : stalls) OnStallReceived(stall.Members());
}

void BreedingManager::OnStallReceived(const Json::Object& stall) {
    m_parentsByStall[ValueOr(stall, "id", -1)] = {ValueOr(stall, "mother_id", -1), ValueOr(stall, "father_id", -1)};
}

bool BreedingManager::IsBreeding(int catID) const {
    return std::ranges::any_of(m_parentsByStall, [=](const auto& stall) {
        const auto [motherID, fatherID] = stall.second;
        return motherID != -1 && (motherID == catID || fatherID == catID);
    });
}

void BreedingManager::SkipBreedingTimer(int stallID, SkipTimerModes mode, int watchIndex) {
    if (stallID == -1) {
        Log::Error(LogID::UI, "Invalid breedingStallID params set on Skip Timer, unable to skip");
        return;
    }
    CoroutineManager::Instance()->RunBlockingOperation(
        GetService<VOSKBreedingService>()->SkipBreedingTimer(stallID, mode, watchIndex));
}
