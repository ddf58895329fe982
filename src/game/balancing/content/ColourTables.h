#pragma once

#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// Ties a colour number, as older cats and photos store it, to the colour gene that stands for it.
struct ColourData : BalancingDataBaseData {
    /// A stored value up to these is a colour number. A larger one is already a gene id.
    static constexpr int LastPrimaryNumber = 299;
    static constexpr int LastSecondaryNumber = 399;

    int ID = -1;
    /// The display order.
    int Index = -1;
    std::string Name;
    int StepsTowards = -1;
    int StepsAway = -1;
    bool Primary = true;
    std::vector<int> ColourTags;
    int GeneID = 1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct ColourStepWeightData : BalancingDataBaseData {
    int Step = -1;
    int Weight = 0;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class ColourBalancingData : public BalancingTable<Balancing::ColourData> {
public:
    using ColourData = Balancing::ColourData;

    ColourBalancingData();

    RowPtr GetByID(int id) const;
    Rows GetColours(bool primaryColours, bool sortByIndex) const;

private:
    void Validate(Validation& check) const override;
};

class ColourStepWeightBalancingData : public BalancingTable<Balancing::ColourStepWeightData> {
public:
    using ColourStepWeightData = Balancing::ColourStepWeightData;

    ColourStepWeightBalancingData();
};
