/*
 * Describes the tables for recharging energy and for skipping timers, and picks the row that
 * applies to a wait. The skip lookup relies on rows sorted by rising milestone, which
 * SkipTimerData::Order asks for.
 */
#include "game/balancing/economy/WaitingTables.h"

#include "engine/base/Json.h"
#include "game/app/LogID.h"
#include "game/balancing/table/CellValues.h"

#include <cmath>

using namespace Balancing;

namespace {

// Problems are logged but don't stop the read: a missing value gives a warning, a value of the
// wrong kind an error, and both still go to CellValues::IDs, which decides the result.
std::vector<int> ReadSkipTimes(const Json* value) {
    if (!value) {
        Log::Warning(LogID::BALANCING,
                     "List of skip times is null, possibly old data, we dont need to action this right now");
    } else if (!value->IsInteger() && !value->IsString() && !value->IsArray()) {
        Log::Error(LogID::BALANCING, "Unable to parse as list of objects");
    }
    return CellValues::IDs(value);
}

}  // namespace

void EnergyDefData::Describe(Columns& columns) {
    columns.Text("energy_type", EnergyType)
        .Number("max", Max)
        .Number("charge_time_secs", ChargeTimeSecs)
        .Number("charge_time_secs_short", ChargeTimeSecsShort)
        .Number("energy_per_charge_period", EnergyPerChargePeriod)
        .Number("starting_amount", StartingAmount)
        .Number("pc_cost_per_energy", PCCostPerEnergy);
}

void EnergyDefData::Order(SortKey& key) const {
    key.Versions(*this).Collated(EnergyType);
}

EnergyDefBalancingData::EnergyDefBalancingData() : BalancingTable({"energy_def", "EnergyDef"}) {}

EnergyDefBalancingData::RowPtr EnergyDefBalancingData::GetEnergyData(EnergyType energyType) const {
    // Matches by the enum's name, so the "energy_type" text must be spelled like it.
    return FindFirst(&EnergyDefData::EnergyType, EnumName(energyType));
}

void SkipTimerData::Describe(Columns& columns) {
    columns.Number("seconds_milestone", SecondsMilestone)
        .Number("cost_pc", CostPC)
        .Number("ivi_reduced_secs", IviReducedSeconds)
        .List("ivi_reduced_secs_array", IviReducedSecondsArray, ReadSkipTimes)
        .Flag("free_skip", FreeSkip);
}

void SkipTimerData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(SecondsMilestone);
}

SkipTimerBalancingData::SkipTimerBalancingData() : BalancingTable({"skip_timer", "SkipTimer"}) {}

SkipTimerBalancingData::RowPtr SkipTimerBalancingData::GetSkipTimerForGivenTime(double secondsRemaining) const {
    // Drops the fraction, so 60.9 seconds still fits a milestone of 60.
    const double wholeSeconds = std::trunc(secondsRemaining);
    const auto covering = FindFirst([&](const SkipTimerData& skip) { return skip.SecondsMilestone >= wholeSeconds; });
    // A wait beyond the last milestone uses the last row. With milestones 60, 300 and 3600, 61
    // seconds gives the 300 row and 5000 the 3600 row. The empty test keeps back() from being
    // called on an empty table, where the result is null.
    return covering || Data().empty() ? covering : Data().back();
}
