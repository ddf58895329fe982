#pragma once

#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// What breeding a pair of one score costs, and how long it takes. A cat's score is the sum of its genes' rarities,
/// each weighted by its gene type; a pair's is the mean of the two, rounded down.
struct CatScoreData : BalancingDataBaseData {
    int ID = -1;
    int BreedingCostSC = -1;
    /// Applies when one parent is a guest who is paid in premium currency.
    int BreedingCostPC = -1;
    /// Replaces `BreedingCostPC` when that guest is the special guest.
    int BreedingCostPCSpecialGuest = -1;
    int BreedingTimerSecs = -1;
    int FomoCostPC = -1;
    int RehomeSC = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// How a cat's total tag quality is shared out. The shares need not add up to 1.
struct TagQualityDistributionData : BalancingDataBaseData {
    std::string ID;
    /// How likely a kitten is to get this distribution.
    float Weight = 1.0f;
    float Body = 0.333f;
    float Pattern = 0.333f;
    float Personality = 0.333f;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class CatScoreBalancingData : public BalancingTable<Balancing::CatScoreData> {
public:
    using CatScoreData = Balancing::CatScoreData;

    CatScoreBalancingData();

    RowPtr GetDataFromID(int id) const;

private:
    void Validate(Validation& check) const override;
};

class CatTagQualityDistributionBalancingData : public BalancingTable<Balancing::TagQualityDistributionData> {
public:
    using TagQualityDistributionData = Balancing::TagQualityDistributionData;

    CatTagQualityDistributionBalancingData();

    /// Logs a miss. An empty id finds nothing.
    RowPtr GetDistributionData(std::string_view id) const;
};
