#pragma once

#include "game/hud/costs/CostContainerData.h"
#include "lib/ui/widgets/AInformationComposite.h"

/// Holds a price or a balance, and shows it on the cost displays beneath it; each of those picks out its own entry.
/// `Utils::MakeCostContainer` builds the lists.
class CostContainerComposite : public Ombrel::UI::AInformationComposite<CostList> {
public:
    using CostContainerData = ::CostContainerData;

    static void Describe(Type<CostContainerComposite>& type);

    const CostList& CostData() const { return m_costData; }

    void SetCostData(CostList costs);
    /// These two change one entry, and add it if need be. `CurrencyType::Items` is ignored.
    void SetCostData(CurrencyType currencyType, int amount);
    void SetItemCostData(int itemID, int amount);
    /// Every other entry becomes zero, which most displays hide.
    void SetCostDataExclusive(CurrencyType currencyType, int amount);

    /// For a caller that needs the new size at once. Otherwise the layout settles before the frame is drawn.
    void RefreshLayout();

private:
    void SetEntry(CostList::iterator existing, const CostContainerData& entry);
    void ShowCostData();

    Handle<SceneObject> m_rect;
    CostList m_costData;
};
