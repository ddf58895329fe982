/*
 * Fills a fixed set of item slots from the list in the view's parameters and hides the slots left
 * over. Slots, count texts and list entries are matched by index, so the two bound arrays must run
 * in the same order.
 */
#include "game/rewards/MissingItemsPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/items/ItemViews.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(MissingItemsPopup)

void MissingItemsPopup::Describe(Type<MissingItemsPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("itemViews", &MissingItemsPopup::m_itemViews)
        .Required("countTexts", &MissingItemsPopup::m_countTexts);
}

void MissingItemsPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<MissingItemsParams>(viewEnterParams);
    static const std::vector<std::pair<int, int>> none;
    // The static empty list gives the reference something to bind to when no parameters came;
    // every slot is then hidden.
    const auto& missing = params ? params->MissingItems : none;
    // Entries beyond the slots are logged and left out: with 5 items and 3 slots, the last 2 are
    // not shown.
    if (missing.size() > m_itemViews.size()) {
        Log::Info(LogID::UI,
                  "MissingItemsPopup doesn't have enough item UI slots to show required missing items. Required: {0}",
                  missing.size());
    }
    const auto& items = BalancingManager::Get<ItemBalancingData>();
    for (size_t i = 0; i < m_itemViews.size(); ++i) {
        const bool shown = i < missing.size();
        m_itemViews[i]->Object().SetActive(shown);
        if (!shown) continue;
        m_itemViews[i]->Show(items.GetItemFromID(missing[i].first));
        if (i < m_countTexts.size()) m_countTexts[i]->SetText("core.times_number", missing[i].second);
    }
}
