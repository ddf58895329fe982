/*
 * Keeps a list of costs and pushes the whole list to the views after a change. The setters for a
 * single entry look for a match, overwrite its quantity or append a new entry, and then show the
 * list the same way as a full replacement does.
 */
#include "game/hud/costs/CostContainerComposite.h"

#include "engine/assets/Type.h"
#include "engine/canvas/layout/Layout.h"

VELMORA_TYPE(CostContainerComposite)

void CostContainerComposite::Describe(Type<CostContainerComposite>& type) {
    type.Optional("rect", &CostContainerComposite::m_rect);
}

void CostContainerComposite::SetCostData(CostList costs) {
    m_costData = std::move(costs);
    ShowCostData();
}

void CostContainerComposite::SetCostData(CurrencyType currencyType, int amount) {
    // All items share this one currency type, so a search by it could hit the wrong item;
    // SetItemCostData searches by ID instead.
    if (currencyType == CurrencyType::Items) return;
    SetEntry(std::ranges::find(m_costData, currencyType, &CostContainerData::CurrencyType),
             CostContainerData::OfCurrency(currencyType, amount));
}

void CostContainerComposite::SetItemCostData(int itemID, int amount) {
    SetEntry(std::ranges::find(m_costData, itemID, &CostContainerData::ItemID),
             CostContainerData::OfItem(itemID, amount));
}

void CostContainerComposite::SetCostDataExclusive(CurrencyType currencyType, int amount) {
    // Zeroed and not erased, so that the displays still find their entries and can react to the
    // zero.
    for (CostContainerData& entry : m_costData) entry.Quantity = 0;
    SetCostData(currencyType, amount);
}

void CostContainerComposite::RefreshLayout() {
    if (m_rect) Layout::RebuildNow(*m_rect);
}

void CostContainerComposite::SetEntry(CostList::iterator existing, const CostContainerData& entry) {
    if (existing == m_costData.end()) {
        m_costData.push_back(entry);
    } else {
        // Only the quantity is taken over; a ForceIgnoreWallet already set on the entry stays.
        existing->Quantity = entry.Quantity;
    }
    ShowCostData();
}

void CostContainerComposite::ShowCostData() {
    Show(m_costData);
    if (m_rect) Layout::MarkDirty(*m_rect);
}
