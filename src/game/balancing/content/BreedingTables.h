#pragma once

#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// An item that steers a breed.
struct BreedingModifierData : BalancingDataBaseData {
    int ItemID = -1;
    /// "parent_gene" passes on one parent's gene; "gene_mutation" causes a surprise.
    std::string Target;
    int Data01 = -1;
    /// For "parent_gene", the `GeneType` passed on.
    int Data02 = -1;
    /// For "parent_gene", 1 is the mother and anything else the father.
    int Data03 = -1;
    int StrengthTier = -1;
    std::string Description;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct BreedingModifierTargetData : BalancingDataBaseData {
    std::string Target;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct BreedingCatRatingData : BalancingDataBaseData {
    int LowerParentRating = 0;
    int HigherParentRating = 0;
    /// The chance of each rating for the kitten, from rating 1 up.
    std::vector<float> ChildRatingChances;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
};

struct BreedingCostsData : BalancingDataBaseData {
    int TotalBestGeneRarity = -1;
    int BreedingCostSC = -1;
    int BreedingCostPC = -1;
    int BreedingTimerSecs = -1;
    int BreedingRewardUserXP = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class BreedingModifierBalancingData : public BalancingTable<Balancing::BreedingModifierData> {
public:
    using BreedingModifierData = Balancing::BreedingModifierData;

    BreedingModifierBalancingData();

    RowPtr GetModifierFromItemID(int id) const;

private:
    void Validate(Validation& check) const override;
};

class BreedingModifierTargetBalancingData : public BalancingTable<Balancing::BreedingModifierTargetData> {
public:
    using BreedingModifierTargetData = Balancing::BreedingModifierTargetData;

    BreedingModifierTargetBalancingData();
};

class BreedingCatRatingBalancingData : public BalancingTable<Balancing::BreedingCatRatingData> {
public:
    using BreedingCatRatingData = Balancing::BreedingCatRatingData;

    BreedingCatRatingBalancingData();

    /// The ratings must be given in this order. Logs a miss.
    RowPtr GetUsingRatings(int lower, int higher) const;
};

class BreedingCostsBalancingData : public BalancingTable<Balancing::BreedingCostsData> {
public:
    using BreedingCostsData = Balancing::BreedingCostsData;

    BreedingCostsBalancingData();
};
