/*
 * Loads and checks two tables, missions and objectives, which both name entries of the reward
 * table but in different ways: a mission packs tiers into its reward text, an objective gives one
 * id. Objective types may arrive as names or numbers, and AfterLoad settles the names after the
 * columns are bound.
 */
#include "game/balancing/content/MissionTables.h"

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/table/LoggedMiss.h"
#include "game/balancing/table/Validation.h"

using namespace Balancing;

void MissionData::Describe(Columns& columns) {
    columns.Text("mission_id", MissionID)
        .Text("reward_id", RewardID)
        .Number("daily_reset_time", DailyResetTime)
        .Number("weekly_reset_time", WeeklyResetTime)
        .Number("objective_count", ObjectiveCount);
}

void MissionData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(MissionID);
}

MissionBalancingData::MissionBalancingData() : BalancingTable({"mission", "Missions"}) {}

// There is no id index here, so this searches the rows. The uniqueness that Validate demands is
// what makes the first match the only one.
MissionBalancingData::RowPtr MissionBalancingData::GetMission(std::string_view missionID) const {
    return LoggingMiss(FindFirst(&MissionData::MissionID, missionID), "No mission data found for ID {0}", missionID);
}

void MissionBalancingData::Validate(Validation& check) const {
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    std::set<std::string> seen;
    for (const auto& mission : check.Rows(*this)) {
        const auto row = check.Rules(mission->MissionID);
        // insert gives false for an id already in the set, so the second and later rows with it
        // are reported, not the first.
        row.Require(seen.insert(mission->MissionID).second,
                    "[MissionData {0} {1} {2}] Mission ID [{0}] has already been used");
        row.Require(mission->ObjectiveCount >= 1,
                    "[MissionData {0} {1} {2}] Mission ObjectiveCount must be a positive non-zero integer");
        // Tiers are split at hyphens, and the reward is the second field between colons:
        // 1:coins-2:gems looks up coins and gems. A reward id with a hyphen or colon of its own
        // would be cut apart here.
        for (const auto& tier : Strings::Split(mission->RewardID, '-')) {
            const auto fields = Strings::Split(tier, ':');
            // A tier without a colon has no second field; the fallback avoids reading past the end
            // and leaves an empty id to look up.
            const std::string reward = fields.size() > 1 ? fields[1] : "";
            row.Require(rewards.contains(reward), "[MissionData {0} {1} {2}] No Reward[{3}] could be found", reward);
        }
    }
}

void ObjectiveData::Describe(Columns& columns) {
    columns.Text("objective_id", ObjectiveID)
        .Text("reward_id", RewardID)
        .Enum("objective_type", ObjectiveType)
        .Enum("objective_subtype", ObjectiveSubtype)
        .Number("count", Count, 0)
        .AnyText("objective_value_1", ObjectiveValue1)
        .AnyText("objective_value_2", ObjectiveValue2);
}

void ObjectiveData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(ObjectiveID);
}

void ObjectiveData::AfterLoad(const Json& row) {
    // Authors write the names; the export holds the numbers.
    if (const Json& type = row["objective_type"]; !type.IsNumber()) {
        ObjectiveType = ObjectiveTypesUtils::TypeFromString(type.StringOr());
    }
    // Type and subtype are settled separately, so a row may give one as a name and the other as a
    // number.
    if (const Json& subtype = row["objective_subtype"]; !subtype.IsNumber()) {
        ObjectiveSubtype = ObjectiveTypesUtils::SubtypeFromString(subtype.StringOr());
    }
}

ObjectiveBalancingData::ObjectiveBalancingData() : BalancingTable({"objective", "Objectives"}) {}

void ObjectiveBalancingData::Validate(Validation& check) const {
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    std::set<std::string> seen;
    for (const auto& objective : check.Rows(*this)) {
        const auto row = check.Rules(objective->ObjectiveID);
        row.Require(seen.insert(objective->ObjectiveID).second,
                    "[ObjectiveData {0} {1} {2}] Objective ID [{0}] has already been used");
        // The whole text is one id here, with no tiers to split.
        row.Require(rewards.contains(objective->RewardID), "[ObjectiveData {0} {1} {2}] No Reward[{3}] could be found",
                    objective->RewardID);
    }
}
