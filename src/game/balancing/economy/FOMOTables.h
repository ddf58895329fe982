#pragma once

#include "game/balancing/CurrencyType.h"
#include "game/balancing/table/BalancingTable.h"

// "FOMO" is the store's shop of limited-time slots.

enum class FOMOSlotType { Unknown = -1, Furniture = 0, Cat = 1, SoftCurrency = 2 };

namespace Balancing {

struct FOMOSlotData : BalancingDataBaseData {
    std::string SlotId;
    /// The machine whose entries fill the slot.
    std::string GachaDef;
    int MinLevel = -1;
    ::CostType CostType = ::CostType::Unknown;
    int SlotNum = -1;
    FOMOSlotType SlotType = FOMOSlotType::Unknown;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// The prices of a cat that a slot can hold.
struct CatFOMOData : BalancingDataBaseData {
    std::string CustomCatID;
    std::string CostIdSC;
    std::string CostIdPC;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class FOMOSlotBalancingData : public BalancingTable<Balancing::FOMOSlotData> {
public:
    using FOMOSlotData = Balancing::FOMOSlotData;
    using SlotType = FOMOSlotType;

    FOMOSlotBalancingData();
};

class CatFOMOBalancingData : public BalancingTable<Balancing::CatFOMOData> {
public:
    using CatFOMOData = Balancing::CatFOMOData;

    CatFOMOBalancingData();

private:
    void Validate(Validation& check) const override;
};
