#include "game/model/timers/SkippableTimer.h"

#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/breeding/BreedingManager.h"
#include "game/model/ServerTime.h"
#include "game/progression/missions/MissionManager.h"

using enum SkipTimerTypes;

int SkippableTimer::GetSkipSecs(const Balancing::SkipTimerData& row, int watches) {
    const std::vector<int>& reductions = row.IviReducedSecondsArray;
    return reductions.empty() ? 0 : reductions[watches % reductions.size()];
}

double SkippableTimer::SecondsLeft() const {
    return std::max(0.0, (EndTime - Utils::GetServerTime()).TotalSeconds());
}

SkippableTimer::RowPtr SkippableTimer::CurrentRow() const {
    return BalancingManager::Get<SkipTimerBalancingData>().GetSkipTimerForGivenTime(SecondsLeft());
}

void SkippableTimer::SendSkip(SkipTimerModes mode, int watchIndex) const {
    const GameContext& context = *GameContext::Instance();
    if (SkipTimerType == Breeding) return context.BreedingManager->SkipBreedingTimer(ID, mode, watchIndex);
    if (SkipTimerType == Mission) return context.MissionManager->SkipMission(ID, mode, watchIndex);
    throw std::out_of_range("A timer of this type cannot be skipped: " + EnumName(SkipTimerType));
}

std::string SkippableTimer::GetANXName() const {
    if (SkipTimerType == Breeding) return "skiptimer_breeding";
    if (SkipTimerType == Mission) return "skiptimer_mission_expire";
    const auto prop = BalancingManager::Get<ItemBalancingData>().GetItemFromID(ID);
    if (SkipTimerType == PropBuild && prop) return fmt::format("skiptimer_craft_{}_{}", prop->ANXName, prop->Rarity);
    throw std::out_of_range("Analytics has no name for this timer: " + EnumName(SkipTimerType));
}

Json::Object SkippableTimer::GetANXMetaData() const {
    if (SkipTimerType == Mission) return {{"exchangedFor", fmt::format("skiptimer_mission_{}", ID)}};
    Json::Object metaData{{"exchangedFor", GetANXName()}};
    if (SkipTimerType == Breeding) metaData["catID"] = ID;
    return metaData;
}
