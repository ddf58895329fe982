#pragma once

#include "game/balancing/content/ObjectiveTypes.h"
#include "game/balancing/table/BalancingTable.h"

// The server hands out missions and objectives from these tables, and sends the player's own with their progress.

namespace Balancing {

struct MissionData : BalancingDataBaseData {
    std::string MissionID;
    /// The reward tiers: "3:small-6:large" pays "small" at 3 and "large" at 6.
    std::string RewardID;
    int DailyResetTime = -1;
    int WeeklyResetTime = -1;
    int ObjectiveCount = 8;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct ObjectiveData : BalancingDataBaseData {
    std::string ObjectiveID;
    std::string RewardID;
    ::ObjectiveType ObjectiveType = ::ObjectiveType::NONE;
    ::ObjectiveSubtype ObjectiveSubtype = ::ObjectiveSubtype::NONE;
    int Count = 1;
    /// What these mean depends on the subtype.
    std::string ObjectiveValue1;
    std::string ObjectiveValue2;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
};

}  // namespace Balancing

class MissionBalancingData : public BalancingTable<Balancing::MissionData> {
public:
    using MissionData = Balancing::MissionData;

    MissionBalancingData();

    /// Logs a miss.
    RowPtr GetMission(std::string_view missionID) const;

private:
    void Validate(Validation& check) const override;
};

class ObjectiveBalancingData : public BalancingTable<Balancing::ObjectiveData> {
public:
    using ObjectiveData = Balancing::ObjectiveData;

    ObjectiveBalancingData();

private:
    void Validate(Validation& check) const override;
};
