/*
 * Holds the missions and objectives that server messages bring in, and tells the rest of the game
 * about changes through events. A full message replaces both lists with new objects, while partial
 * messages change the existing objects in place, found by id. Objectives are tied to missions only
 * by MissionID, so questions about completion search the objective list each time. Expiry is
 * judged on the client from the reset times, and a passed reset leads to a request to the server,
 * not to a local change.
 */
#include "game/progression/missions/MissionManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Strings.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/model/timers/SkippableTimer.h"
#include "game/progression/missions/MissionViews.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(MissionManager)

namespace {

// Lets an id arrive as a string or a number: "7" and 7 both give the text 7, and null gives an
// empty text.
std::string TextOf(const Json& value) {
    return value.IsString() ? value.AsString() : value.IsNull() ? "" : value.Dump();
}

/// A reset time in whole seconds since 1970; 0 or less leaves the time as it was.
void ReadReset(const Json::Object& data, std::string_view key, DateTime& time) {
    const Json* value = data.Find(key);
    if (value && value->LongOr(0) > 0) time = DateTime::FromUnixSeconds(value->AsLong());
}

// -1 stands for anything without a usable id, including an element that is not an object, so
// callers can rule out both with one test.
int IdOf(const Json& element) {
    if (!element.IsObject()) return -1;
    const Json* id = element.AsObject().Find("id");
    return id ? id->IntOr(-1) : -1;
}

}  // namespace

Mission::Mission(const Json& data) {
    if (data.IsObject()) LoadFromData(data.AsObject());
}

void Mission::LoadFromData(const Json::Object& data) {
    if (const Json* id = data.Find("id")) ID = id->IntOr(ID);
    if (const Json* row = data.Find("balancing_mission_id")) BalancingID = TextOf(*row);
    // The tiers are rebuilt only when the key is present; a null value gives an empty text and so
    // clears them.
    if (const Json* rewards = data.Find("reward_id")) LoadRewards(TextOf(*rewards));
    if (const Json* claimed = data.Find("claimed_obj_value")) ClaimedObjValue = claimed->IntOr(ClaimedObjValue);
    if (const Json* value = data.Find("objective_value")) ObjectiveValue = value->IntOr(ObjectiveValue);
    ReadReset(data, "daily_reset", NextDailyRefresh);
    ReadReset(data, "weekly_reset", NextWeeklyRefresh);
}

void Mission::LoadRewards(std::string_view text) {
    Rewards.clear();
    for (const std::string& piece : Strings::Split(text, '-', Strings::EmptyPieces::Skip)) {
        const auto colon = piece.find(':');
        // Without a colon, substr takes the whole piece, so "15" parses as a number; the separate
        // test for the colon is what rejects it.
        const auto threshold = Strings::ParseInt(std::string_view(piece).substr(0, colon));
        if (!threshold || colon == std::string::npos) {
            Log::Warning(LogID::UI, "A mission's reward tier '{0}' has no threshold", piece);
            continue;
        }
        // The split is at the first colon, so "10:a:b" gives threshold 10 and the reward id "a:b".
        // A dash cannot be part of an id, since it separates the tiers.
        Rewards.push_back({*threshold, piece.substr(colon + 1)});
        RewardMax = std::max(RewardMax, *threshold);
    }
    // Stable, so tiers with equal thresholds keep the order in which the server listed them.
    std::ranges::stable_sort(Rewards, {}, &Tier::Threshold);
}

bool Mission::RewardsToCollect() const {
    return std::ranges::any_of(Rewards, [this](const Tier& tier) {
        // With tiers 10, 20 and 30, a claimed value of 10 and an objective value of 25, only the
        // tier at 20 qualifies: 10 is already claimed and 30 is not reached.
        return ClaimedObjValue < tier.Threshold && tier.Threshold <= ObjectiveValue;
    });
}

Objective::Objective(const Json& data) {
    // Replaces the default of 1. Data that carries neither count leaves -1 on both sides, which
    // IsComplete takes as complete.
    Count = -1;
    if (data.IsObject()) LoadFromData(data.AsObject());
}

void Objective::LoadFromData(const Json::Object& data) {
    if (const Json* id = data.Find("id")) ID = id->IntOr(ID);
    if (const Json* mission = data.Find("mission_id")) MissionID = mission->IntOr(MissionID);
    if (const Json* row = data.Find("balancing_objective_id")) BalancingObjectiveID = TextOf(*row);
    if (const Json* claimed = data.Find("claimed")) Claimed = claimed->BoolOr(Claimed);
    if (const Json* reward = data.Find("reward_id")) RewardID = TextOf(*reward);
    // A type or subtype that is present but not a number becomes the enum's value 0, whereas the
    // other numbers keep what they had.
    if (const Json* type = data.Find("objective_type")) Type = static_cast<ObjectiveType>(type->IntOr(0));
    if (const Json* subtype = data.Find("objective_subtype")) {
        Subtype = static_cast<ObjectiveSubtype>(subtype->IntOr(0));
    }
    if (const Json* count = data.Find("count")) Count = count->IntOr(Count);
    if (const Json* current = data.Find("current_count")) CurrentCount = current->IntOr(CurrentCount);
    if (const Json* first = data.Find("objective_value_1")) ObjectiveValue1 = TextOf(*first);
    if (const Json* second = data.Find("objective_value_2")) ObjectiveValue2 = TextOf(*second);
}

std::vector<int> Objective::GetPhotoMissionTags() const {
    std::vector<int> tags;
    if (Type != ObjectiveType::photo) return tags;
    // Empty parts are dropped but unreadable ones keep their place: "12--7" gives 12 and 7, and
    // "12-x-7" gives 12, 0 and 7.
    for (const std::string& piece : Strings::Split(ObjectiveValue1, '-', Strings::EmptyPieces::Skip)) {
        tags.push_back(Strings::ParseInt(piece).value_or(0));
    }
    return tags;
}

bool ObjectiveDisplaySorter::operator()(const Objective& a, const Objective& b) const {
    if (a.Claimed != b.Claimed) return !a.Claimed;
    // An objective at 3 of 5 has 2 to go and comes before one at 1 of 10, which has 9. The id
    // settles ties, so the order does not depend on the order of the input.
    const int aToGo = a.Count - a.CurrentCount, bToGo = b.Count - b.CurrentCount;
    if (aToGo != bToGo) return aToGo < bToGo;
    return a.ID < b.ID;
}

void MissionManager::OnCreate() {
    GameContext::Instance()->MissionManager = this;
    // The id that the skip sender receives is used as a mission ID, and SkipMission checks it
    // against the list before anything is sent.
    SkippableTimer::RegisterSkipSender(SkipTimerTypes::Mission, this, [this](int id, SkipTimerModes mode, int watch) {
        SkipMission(id, mode, watch);
    });
    auto* messages = VOSK::Online::MessageDispatcher::Instance();
    messages->AddMessageHandler("missions", this, &MissionManager::OnCombinedDataRecieved);
    messages->AddMessageHandler("objectives_partial", this, &MissionManager::OnPartialObjectivesRecieved);
    messages->AddMessageHandler("mission_partial", this, &MissionManager::OnPartialMissionRecieved);
}

void MissionManager::OnDestroy() {
    // The slot is cleared only while it still points here, so that destroying an old manager does
    // not remove one that has taken its place.
    if (const auto& context = GameContext::Instance(); context && context->MissionManager.Get() == this) {
        context->MissionManager = nullptr;
    }
}

void MissionManager::OnCombinedDataRecieved(const Json::Object& data) {
    const Json* missions = data.Find("missions_full");
    const Json* objectives = data.Find("objectives_full");
    // Both lists are checked before either is replaced, so a malformed message leaves the previous
    // state whole.
    if (!missions || !missions->IsArray() || !objectives || !objectives->IsArray()) {
        Log::Error(LogID::UI, "Mission data needs the lists missions_full and objectives_full");
        return;
    }
    // The Started events of the missions go out while the objectives are still the old ones.
    // Listeners that need both lists in step should wait for OnFullMissionUpdate, raised last.
    OnFullMissionsRecieved(missions->AsArray());
    OnFullObjectivesRecieved(objectives->AsArray());
    OnFullMissionUpdate.Raise();
}

void MissionManager::OnFullMissionsRecieved(const Json::Array& missions) {
    m_missions.clear();
    for (const Json& element : missions) {
        // Each full message makes new objects, so a pointer kept from before goes on showing the
        // old mission and gets no further updates.
        const auto mission = std::make_shared<Mission>(element);
        m_missions.push_back(mission);
        OnMissionLevelUpdate.Raise(mission, MissionANXLevel::Started);
    }
}

void MissionManager::OnFullObjectivesRecieved(const Json::Array& objectives) {
    m_objectives.clear();
    for (const Json& element : objectives) {
        const auto objective = std::make_shared<Objective>(element);
        // Equal counts mean that a freshly loaded objective does not look as if it had just
        // advanced.
        objective->PrevCurrentCount = objective->CurrentCount;
        m_objectives.push_back(objective);
        OnObjectiveLevelUpdate.Raise(objective, ObjectiveANXLevel::Started);
    }
}

void MissionManager::OnPartialObjectivesRecieved(const Json::Array& objectives) {
    std::vector<int> missionIDs;
    for (const Json& element : objectives) {
        const int id = IdOf(element);
        // This also drops elements that are not objects, which the AsObject call below depends on.
        if (id < 1) continue;
        for (const auto& objective : m_objectives) {
            if (objective->ID != id) continue;
            // Must come before LoadFromData, which overwrites CurrentCount.
            objective->PrevCurrentCount = objective->CurrentCount;
            objective->LoadFromData(element.AsObject());
            OnObjectiveUpdated.Raise(objective);
            const auto& toast = GameContext::Instance()->MissionToast;
            // Only an objective that was still open before this update is queued: going from 4 to
            // 5 of 5 qualifies, while one already at 5 of 5 does not.
            if (toast && objective->PrevCurrentCount < objective->Count) toast->OnObjectiveUpdated(objective);
            // Each mission is noted once, so several changed objectives of one mission lead to a
            // single pass below.
            if (std::ranges::find(missionIDs, objective->MissionID) == missionIDs.end()) {
                missionIDs.push_back(objective->MissionID);
            }
        }
    }
    // Sent after the loop, so the toast can order the whole batch rather than start with whichever
    // objective came first.
    if (const auto& toast = GameContext::Instance()->MissionToast) toast->TrySendQueuedToast(true);
    for (const int missionID : missionIDs) {
        const auto objectives = GetObjectivesForMission(missionID);
        for (const auto& objective : objectives) {
            // Covers all complete objectives of a touched mission, not just those in this message,
            // so listeners can hear Completed more than once for the same objective.
            if (objective->IsComplete()) OnObjectiveLevelUpdate.Raise(objective, ObjectiveANXLevel::Completed);
        }
        if (std::ranges::all_of(objectives, &Objective::IsComplete)) {
            OnMissionLevelUpdate.Raise(GetMissionWithID(missionID), MissionANXLevel::Completed);
        }
    }
}

void MissionManager::OnPartialMissionRecieved(const Json& mission) {
    if (!mission.IsObject()) {
        Log::Error(LogID::UI, "Unable to cast partial update to correct format");
        return;
    }
    const auto found = GetMissionWithID(IdOf(mission));
    // A partial message cannot add a mission; only the full list does that.
    if (!found) return;
    found->LoadFromData(mission.AsObject());
    OnMissionUpdated.Raise(found);
}

void MissionManager::OnMissionXPReceived(const Json::Object& data) {
    const Json* xp = data.Find("mission_xp");
    // A message without the value resets it to -1, the same state that ResetMissionXP leaves.
    m_missionXp = xp ? xp->IntOr(-1) : -1;
}

// Returns its own list of shared pointers in the server's order, so a caller can go on using it
// even if a handler replaces m_objectives meanwhile.
std::vector<std::shared_ptr<Objective>> MissionManager::GetObjectivesForMission(int missionID) const {
    std::vector<std::shared_ptr<Objective>> found;
    for (const auto& objective : m_objectives) {
        if (objective->MissionID == missionID) found.push_back(objective);
    }
    return found;
}

std::shared_ptr<Mission> MissionManager::GetMissionWithID(int missionID) const {
    const auto found = std::ranges::find(m_missions, missionID, &Mission::ID);
    return found == m_missions.end() ? nullptr : *found;
}

bool MissionManager::IsMissionComplete(int missionID) const {
    return std::ranges::all_of(GetObjectivesForMission(missionID), &Objective::IsComplete);
}

bool MissionManager::AnyMissionComplete() const {
    // False when there are no missions, whereas AllMissionsComplete is then true.
    return std::ranges::any_of(m_missions, [this](const auto& mission) { return IsMissionComplete(mission->ID); });
}

bool MissionManager::AllMissionsComplete() const {
    return std::ranges::all_of(m_missions, [this](const auto& mission) { return IsMissionComplete(mission->ID); });
}

bool MissionManager::AnyNewMissions() const {
    // The bare mission ID is the profile key, and OnMissionSeen writes the same one; the two must
    // stay alike or missions would remain new.
    return std::ranges::any_of(m_missions,
                               [](const auto& mission) { return !PlayerProfile::HasKey(std::to_string(mission->ID)); });
}

bool MissionManager::NeedsRefresh() {
    const DateTime now = DateTime::UtcNow();
    bool expired = false;
    for (const auto& mission : m_missions) {
        // A reset that the server did not send stays at the earliest date, so such a mission counts as expired.
        if (mission->NextDailyRefresh <= now || mission->NextWeeklyRefresh <= now) {
            OnMissionLevelUpdate.Raise(mission, MissionANXLevel::Expired);
            // The loop goes on after the first hit, so that every expired mission gets its event.
            expired = true;
        }
    }
    return expired;
}

void MissionManager::OnMissionSeen(const Mission& mission) {
    const auto shared = GetMissionWithID(mission.ID);
    // A mission that has left the list raises no event of its own, but it is still recorded as
    // seen below.
    if (shared) OnMissionLevelUpdate.Raise(shared, MissionANXLevel::Seen);
    for (const auto& objective : GetObjectivesForMission(mission.ID)) {
        OnObjectiveLevelUpdate.Raise(objective, ObjectiveANXLevel::Seen);
    }
    PlayerProfile::SetInt(std::to_string(mission.ID), 1);
}

void MissionManager::CheckMissions() {
    // Starts the refresh and returns at once; CheckMissionsRoutine is the form for callers that
    // need to wait for it.
    if (NeedsRefresh()) StartRoutine(RefreshMissions());
}

Routine MissionManager::RefreshMissions() {
    {
        // The inner block ends the scope as soon as the service has answered, so the extra frame
        // below passes without this input block.
        const EnableInputScope block(false, "Mission Manager, refresh missions", true);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKMissionService>()->RefreshMissions();
    }
    co_await NextFrame();
}

void MissionManager::SkipMission(int missionID, SkipTimerModes mode, int watchCount) {
    if (!GetMissionWithID(missionID)) {
        Log::Warning(LogID::UI, "Mission {0} is not among the player's, and is not skipped", missionID);
        return;
    }
    StartRoutine(SkipMissionRoutine(missionID, mode, watchCount));
}

Routine MissionManager::SkipMissionRoutine(int missionID, SkipTimerModes mode, int watchCount) {
    auto skip = VOSK::Online::GetService<VOSK::Online::VOSKMissionService>()->SkipMission(missionID, mode, watchCount);
    // The reply's messages carry the mission's new state.
    const EnableInputScope block(false, "Mission Manager, Skip mission", false, 0.5f);
    co_await skip;
}

Routine MissionManager::CheckMissionsRoutine() {
    if (NeedsRefresh()) co_await RefreshMissions();
}
