#pragma once

#include "game/balancing/CurrencyType.h"
#include "game/balancing/economy/PackedItems.h"
#include "game/balancing/table/BalancingTable.h"

#include <map>

namespace Balancing {

/// A price in currencies and items, all of which must be paid.
struct CostData : BalancingDataBaseData {
    /// The currencies whose amount is above zero.
    std::map<CurrencyType, int> GetCurrencyCostsDict() const;
    /// The items in the order written, repeats kept.
    const std::vector<ItemQuantity>& GetItemCostsList() const { return m_items; }
    /// The total quantity of each item.
    std::map<int, int> GetItemCostsDict() const;

    /// False when the item list could not be read. It then looks empty, but nobody can afford such a cost.
    bool IsPayable() const { return m_isPayable; }

    std::string CostID;
    int CostSC = -1;
    int CostPC = -1;
    std::string CostItems;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;

    std::vector<ItemQuantity> m_items;
    bool m_isPayable = true;
};

/// One step of the cat population limit.
struct PopulationUpgradeCostData : BalancingDataBaseData {
    /// The limit after this step.
    int TotalPopulation = -1;
    int MinUserLevel = -1;
    int CostSC = -1;
    int CostPC = -1;
    int XPEarned = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class CostsBalancingData : public BalancingTable<Balancing::CostData> {
public:
    using CostData = Balancing::CostData;

    CostsBalancingData();

    RowPtr GetCostData(std::string_view costID) const { return m_byID.Find(std::string(costID)); }

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<std::string, CostData> m_byID;
};

class PopulationUpgradeCostsBalancingData : public BalancingTable<Balancing::PopulationUpgradeCostData> {
public:
    using PopulationUpgradeCostData = Balancing::PopulationUpgradeCostData;

    PopulationUpgradeCostsBalancingData();

    /// The smallest step above the player's limit; none after the last.
    RowPtr GetNextUpgradeCostData(int populationLimit) const;
    /// The step that gave exactly this limit; none for a limit that came from no step.
    RowPtr GetCurrentUpgradeCostData(int populationLimit) const;
};
