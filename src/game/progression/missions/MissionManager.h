#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/balancing/content/ObjectiveTypes.h"
#include "game/gameserver/services/SkipTimerModes.h"
#include "game/model/IMissions.h"

/// One mission that the server hands out: a set of objectives whose value pays reward tiers as it passes their
/// thresholds, reset daily or weekly.
class Mission {
public:
    struct Tier {
        int Threshold = 0;
        std::string RewardID;
    };

    Mission() = default;
    explicit Mission(const Json& data);

    /// A key that is missing leaves its field as it is.
    void LoadFromData(const Json::Object& data);
    /// Some tier lies above what was claimed and within the objective value.
    bool RewardsToCollect() const;
    /// A mission starts again at its weekly reset when it has one; its daily reset only deals new objectives.
    bool IsWeekly() const { return NextWeeklyRefresh != DateTime{}; }

    int ID = -1;
    std::string BalancingID;
    /// Ascending by threshold.
    std::vector<Tier> Rewards;
    /// The largest threshold this mission has had; never lowered.
    int RewardMax = 0;
    int ClaimedObjValue = 0;
    int ObjectiveValue = 0;
    DateTime NextDailyRefresh;
    DateTime NextWeeklyRefresh;

private:
    /// "10:a-20:b-30:c": tiers of a threshold and a reward id.
    void LoadRewards(std::string_view text);
};

/// One objective of a mission, with the server's count of the player's progress.
class Objective {
public:
    Objective() = default;
    explicit Objective(const Json& data);

    void LoadFromData(const Json::Object& data);
    bool IsComplete() const { return CurrentCount >= Count; }
    /// For a photo objective, the required tag ids; 0 for a part that is not a number.
    std::vector<int> GetPhotoMissionTags() const;

    int ID = -1;
    int MissionID = -1;
    std::string BalancingObjectiveID;
    bool Claimed = false;
    std::string RewardID;
    ObjectiveType Type = ObjectiveType::NONE;
    ObjectiveSubtype Subtype = ObjectiveSubtype::NONE;
    int Count = 1;
    int CurrentCount = -1;
    std::string ObjectiveValue1;
    std::string ObjectiveValue2;
    /// What `CurrentCount` was before the latest update.
    int PrevCurrentCount = -1;
};

/// Unclaimed first, then fewest steps to go, then by id.
struct ObjectiveDisplaySorter {
    bool operator()(const Objective& a, const Objective& b) const;
};

/// The client's copy of the missions and objectives that the server sends ("missions" whole, "objectives_partial" and
/// "mission_partial" as they change), with their queries, their refresh once a reset has passed, and the mission
/// experience that stands in for a reward's. Nothing in the game leads to them but a notification's link. It is
/// `GameContext`'s `MissionManager`.
class MissionManager : public Component, public IMissions {
public:
    enum class MissionANXLevel { Started, Seen, Completed, RewardCollected, UserRefreshed, Expired };
    enum class ObjectiveANXLevel { Started, Seen, Completed };

    /// "missions_full" and "objectives_full".
    void OnCombinedDataRecieved(const Json::Object& data);
    void OnFullMissionsRecieved(const Json::Array& missions);
    void OnFullObjectivesRecieved(const Json::Array& objectives);
    void OnPartialObjectivesRecieved(const Json::Array& objectives);
    void OnPartialMissionRecieved(const Json& mission);
    void OnMissionXPReceived(const Json::Object& data);

    std::vector<std::shared_ptr<Objective>> GetObjectivesForMission(int missionID) const;
    std::shared_ptr<Mission> GetMissionWithID(int missionID) const;
    /// True for a mission without objectives.
    bool IsMissionComplete(int missionID) const;
    bool AnyMissionComplete() const;
    bool AllMissionsComplete() const;
    /// Some mission has never been seen.
    bool AnyNewMissions() const;
    /// Some mission's reset has passed; each expired one is reported every time this is asked.
    bool NeedsRefresh();

    void OnMissionSeen(const Mission& mission);
    /// Refreshes from the server when a reset has passed.
    void CheckMissions() override;
    Routine RefreshMissions();
    /// The refresh, when a reset has passed; nothing otherwise.
    Routine CheckMissionsRoutine();
    /// Only for a mission among the player's; blocks input until the server has answered.
    void SkipMission(int missionID, SkipTimerModes mode, int watchCount);
    void ResetMissionXP() override { m_missionXp = -1; }

    const std::vector<std::shared_ptr<Mission>>& Missions() const { return m_missions; }
    const std::vector<std::shared_ptr<Objective>>& Objectives() const { return m_objectives; }
    /// -1 while none is set.
    int MissionXp() const { return m_missionXp; }

    Event<> OnFullMissionUpdate;
    Event<std::shared_ptr<Objective>> OnObjectiveUpdated;
    Event<std::shared_ptr<Mission>> OnMissionUpdated;
    Event<std::shared_ptr<Mission>, MissionANXLevel> OnMissionLevelUpdate;
    Event<std::shared_ptr<Objective>, ObjectiveANXLevel> OnObjectiveLevelUpdate;

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine SkipMissionRoutine(int missionID, SkipTimerModes mode, int watchCount);

    std::vector<std::shared_ptr<Mission>> m_missions;
    std::vector<std::shared_ptr<Objective>> m_objectives;
    int m_missionXp = -1;
};
