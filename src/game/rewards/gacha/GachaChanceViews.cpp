/*
 * Fills the views that tell what a machine can give. A bucket sorts its item ids into furniture
 * and the rest, shows the furniture in a pool of cells that grows as needed, and puts the rest
 * into a fixed set of slots. Both can be filled again, since each Init sets the visibility of what
 * it reuses.
 */
#include "game/rewards/gacha/GachaChanceViews.h"

#include <cmath>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/items/ItemViews.h"
#include "game/rewards/RewardViews.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(GachaItemBucket)
VELMORA_TYPE(GachaItemInfo)

void GachaItemBucket::Describe(Type<GachaItemBucket>& type) {
    type.Required("chanceText", &GachaItemBucket::m_chanceText)
        .Required("listParent", &GachaItemBucket::m_listParent)
        .Required("propTemplate", &GachaItemBucket::m_propTemplate)
        .Optional("propListStartIndex", &GachaItemBucket::m_propListStartIndex)
        .Optional("rewardItems", &GachaItemBucket::m_rewardItems);
}

// The value is shown at its own scale, with no factor of 100. Rounding comes before formatting:
// 0.125 becomes 0.13 and then ".13", while 2.5 keeps its digit as "2.50". A negative value loses
// its zero too, so -0.5 is "-.50".
std::string GachaItemBucket::ChanceText(double chance) {
    // Rounded half away from zero, in the invariant culture.
    const double rounded = std::round(chance * 100) / 100;
    std::string text = fmt::format("{:.2f}", rounded);
    if (text.starts_with("0.")) text.erase(0, 1);
    if (text.starts_with("-0.")) text.erase(1, 1);
    return text;
}

void GachaItemBucket::Init(double chance, const std::vector<int>& bucketItems) {
    m_chanceText->UpdateParameters(ChanceText(chance));
    const auto& table = BalancingManager::Get<ItemBalancingData>();
    std::vector<ItemPtr> props, others;
    // Ids that the table does not know are logged and left out, so they take up neither a cell nor
    // a slot.
    for (const int id : bucketItems) {
        const auto item = table.GetItemFromID(id);
        if (!item) {
            Log::Info(LogID::UI, "Could not find item: {0}", id);
            continue;
        }
        (item->CheckItemIsOfType(ItemTypeID::Furniture) ? props : others).push_back(item);
    }
    m_propTemplate->Object().SetActive(false);
    // Cells are never removed. If 3 exist and 5 are needed, two are made; a later call with 2
    // props hides the last three.
    while (m_propCells.size() < props.size()) {
        m_propCells.push_back(Instantiate(m_propTemplate, m_listParent));
        m_propCells.back()->Object().SetSiblingIndex(m_propListStartIndex);
    }
    for (size_t i = 0; i < m_propCells.size(); ++i) {
        m_propCells[i]->Object().SetActive(i < props.size());
        if (i < props.size()) m_propCells[i]->Init(props[i]);
    }
    // Slots are not copied, so with 2 slots and 3 items the third is logged and not shown.
    if (others.size() > m_rewardItems.size()) {
        Log::Info(LogID::BALANCING, "Too many non prop items for UI. Add more to ItemsBucket prefab");
    }
    for (size_t i = 0; i < m_rewardItems.size(); ++i) {
        m_rewardItems[i]->Object().SetActive(i < others.size());
        if (i < others.size()) m_rewardItems[i]->Show(others[i]->ID, 1);
    }
}

void GachaItemInfo::Describe(Type<GachaItemInfo>& type) {
    type.Required("itemComposite", &GachaItemInfo::m_itemComposite)
        .Optional("blueprintListing", &GachaItemInfo::m_blueprintListing)
        .Optional("normalListing", &GachaItemInfo::m_normalListing)
        .Optional("onlyFoundHere", &GachaItemInfo::m_onlyFoundHere);
}

void GachaItemInfo::Init(const ItemPtr& data, bool onlyFoundHere) {
    m_itemComposite->Show(data);
    // Null data counts as no blueprint, which selects the normal listing.
    const bool blueprint = data && data->CheckItemIsOfType(ItemTypeID::Blueprint);
    if (m_blueprintListing) m_blueprintListing->SetActive(blueprint);
    if (m_normalListing) m_normalListing->SetActive(!blueprint);
    if (m_onlyFoundHere) m_onlyFoundHere->SetActive(onlyFoundHere);
}
