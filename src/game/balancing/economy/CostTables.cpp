/*
 * Holds prices in currencies and items, and the steps that raise the cat population limit. A
 * cost's item text is parsed once, when its row loads; the item getters and the checks then work
 * from the parsed list. Costs are found through an index by ID, while population steps are found
 * by scanning the rows.
 */
#include "game/balancing/economy/CostTables.h"

#include "game/app/LogID.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/table/Validation.h"

#include <algorithm>
#include <limits>

using namespace Balancing;

void CostData::Describe(Columns& columns) {
    columns.Text("cost_id", CostID).Number("cost_sc", CostSC).Number("cost_pc", CostPC).Text("cost_items", CostItems);
}

void CostData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(CostID);
}

void CostData::AfterLoad(const Json&) {
    // Quotes are removed from the stored text itself, so the parser, the log and Validate all see
    // the same string: "12:3-15:1" in quotes is read as 12:3-15:1.
    std::erase(CostItems, '"');
    const auto items = PackedItems::Parse(CostItems);
    // The flag is what tells an unreadable list from a cost without items, since both leave
    // m_items empty.
    m_isPayable = items.has_value();
    m_items = items.value_or(std::vector<ItemQuantity>());
    if (!m_isPayable) {
        Log::Error(LogID::BALANCING, "Cost {0} has a malformed item list: {1}", CostID, CostItems);
    }
}

std::map<CurrencyType, int> CostData::GetCurrencyCostsDict() const {
    std::map<CurrencyType, int> costs;
    // Zero and the default of -1 both mean that the currency plays no part in the price.
    if (CostSC > 0) {
        costs[CurrencyType::Soft] = CostSC;
    }
    if (CostPC > 0) {
        costs[CurrencyType::Premium] = CostPC;
    }
    return costs;
}

std::map<int, int> CostData::GetItemCostsDict() const {
    std::map<int, int> totals;
    for (const auto& item : m_items) {
        // A new item starts at 0 in the map, and repeats add up: 7:2-7:3 gives 5 of item 7. The
        // 64-bit sum is capped at the largest int.
        const int64_t total = int64_t{totals[item.ItemID]} + item.Quantity;
        totals[item.ItemID] = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
    }
    return totals;
}

CostsBalancingData::CostsBalancingData() : BalancingTable({"costs", "Costs"}) {}

void CostsBalancingData::Reindex() {
    m_byID.Build(Data(), &CostData::CostID);
}

void CostsBalancingData::Validate(Validation& check) const {
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    for (int index = 0; const auto& cost : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        if (!row.Require(cost->CostItems.empty() || PackedItems::IsWellFormed(cost->CostItems),
                         "[Cost {0} {1} {2}] Malformed item cost string. Must be of format 'X:Y-X:Y': {3}",
                         cost->CostItems)) {
            continue;
        }
        // The list is used rather than the summed map, so each quantity is judged alone: entries
        // of 0 and 5 for one item would sum to 5 and hide the 0.
        for (const auto& [id, quantity] : cost->GetItemCostsList()) {
            row.Require(items.contains(id), "[Cost {0} {1} {2}] Item in cost not found: {3}", id);
            row.Require(quantity > 0, "[Cost {0} {1} {2}] Item cost is <= 0: {3}:{4}", id, quantity);
        }
    }
}

void PopulationUpgradeCostData::Describe(Columns& columns) {
    columns.Number("total_population", TotalPopulation)
        .Number("min_user_level", MinUserLevel)
        .Number("cost_sc", CostSC)
        .Number("cost_pc", CostPC)
        .Number("xp_earned", XPEarned);
}

void PopulationUpgradeCostData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(TotalPopulation);
}

PopulationUpgradeCostsBalancingData::PopulationUpgradeCostsBalancingData()
    : BalancingTable({"pop_upgrade_costs", "PopUpgrade"}) {}

PopulationUpgradeCostsBalancingData::RowPtr PopulationUpgradeCostsBalancingData::GetNextUpgradeCostData(
    int populationLimit) const {
    RowPtr next;
    for (const auto& step : Data()) {
        // The comparison with next makes the result independent of row order. With steps 10, 15
        // and 20, a limit of 12 gives 15 and a limit of 20 gives null.
        if (step->TotalPopulation > populationLimit && (!next || step->TotalPopulation < next->TotalPopulation)) {
            next = step;
        }
    }
    return next;
}

PopulationUpgradeCostsBalancingData::RowPtr PopulationUpgradeCostsBalancingData::GetCurrentUpgradeCostData(
    int populationLimit) const {
    return FindFirst(&PopulationUpgradeCostData::TotalPopulation, populationLimit);
}
