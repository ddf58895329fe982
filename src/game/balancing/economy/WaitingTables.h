#pragma once

#include "game/app/EnergyType.h"
#include "game/balancing/table/BalancingTable.h"

// What the player waits for, and what it costs not to.

namespace Balancing {

struct EnergyDefData : BalancingDataBaseData {
    /// The name of an `EnergyType`.
    std::string EnergyType;
    int Max = -1;
    int ChargeTimeSecs = -1;
    /// The period that recharging really uses.
    int ChargeTimeSecsShort = -1;
    int EnergyPerChargePeriod = -1;
    int StartingAmount = -1;
    int PCCostPerEnergy = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct SkipTimerData : BalancingDataBaseData {
    /// The longest remaining time that the row covers.
    int SecondsMilestone = -1;
    /// Below 1 the skip is free.
    int CostPC = -1;
    int IviReducedSeconds = -1;
    /// What successive rewarded videos take off; the list repeats.
    std::vector<int> IviReducedSecondsArray;
    bool FreeSkip = false;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class EnergyDefBalancingData : public BalancingTable<Balancing::EnergyDefData> {
public:
    using EnergyDefData = Balancing::EnergyDefData;

    EnergyDefBalancingData();

    RowPtr GetEnergyData(EnergyType energyType) const;
};

class SkipTimerBalancingData : public BalancingTable<Balancing::SkipTimerData> {
public:
    using SkipTimerData = Balancing::SkipTimerData;

    SkipTimerBalancingData();

    /// The first milestone that covers the whole seconds left, or else the last. None only for an empty table.
    RowPtr GetSkipTimerForGivenTime(double secondsRemaining) const;
};
