#pragma once

#include "game/balancing/table/BalancingTable.h"

// What giving a cat away pays. Only the server reads these.

namespace Balancing {

struct RehomeRewardsData : BalancingDataBaseData {
    int TotalGeneRarity = -1;
    int RehomeRewardSC = -1;
    int RehomeRewardUserXP = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct RehomeRewardsImprovedData : BalancingDataBaseData {
    int CatRating = 1;
    /// The share of the experience spent on the cat that comes back.
    float CatXpPercent = 0.333f;
    int CatXPBase = 10;
    std::string GachaID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class RehomeRewardsBalancingData : public BalancingTable<Balancing::RehomeRewardsData> {
public:
    using RehomeRewardsData = Balancing::RehomeRewardsData;

    RehomeRewardsBalancingData();
};

class RehomeRewardsImprovedBalancingData : public BalancingTable<Balancing::RehomeRewardsImprovedData> {
public:
    using RehomeRewardsData = Balancing::RehomeRewardsImprovedData;

    RehomeRewardsImprovedBalancingData();
};
