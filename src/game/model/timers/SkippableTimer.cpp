/*
 * Answers what a running timer costs, how it is named and who skips it, mostly from its type, ID
 * and end time. The skip itself goes through a table of senders, one per type, so a feature must
 * register before SendSkip can reach it.
 */
#include "game/model/timers/SkippableTimer.h"

#include <map>

#include "engine/base/Statics.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/model/ServerTime.h"

using enum SkipTimerTypes;

namespace {

struct Sender {
    Handle<Tracked> Owner;
    SkippableTimer::SkipSender Send;
};
Resettable<std::map<SkipTimerTypes, Sender>> s_senders;

}  // namespace

// Registering a type again replaces its earlier sender.
void SkippableTimer::RegisterSkipSender(SkipTimerTypes type, Tracked* owner, SkipSender sender) {
    (*s_senders)[type] = {owner, std::move(sender)};
}

// With reductions of 600 and 300, watches 0, 1 and 2 give 600, 300 and 600. The count must not be
// negative, since the modulo is unsigned.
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
    const auto found = s_senders->find(SkipTimerType);
    // The owner's handle is tested before the call, because the sender may use the owner.
    if (found != s_senders->end() && found->second.Owner) return found->second.Send(ID, mode, watchIndex);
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
    // Mission 12 gives skiptimer_mission_12 here, while GetANXName has one name for all missions.
    if (SkipTimerType == Mission) return {{"exchangedFor", fmt::format("skiptimer_mission_{}", ID)}};
    Json::Object metaData{{"exchangedFor", GetANXName()}};
    if (SkipTimerType == Breeding) metaData["catID"] = ID;
    return metaData;
}
