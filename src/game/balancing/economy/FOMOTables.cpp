/*
 * Maps the limited-time shop's slots and its cat prices to table columns and sets their sort
 * order. Only the cat prices have a check of their own here, against the custom cats.
 */
#include "game/balancing/economy/FOMOTables.h"

#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/table/Validation.h"

using namespace Balancing;

void FOMOSlotData::Describe(Columns& columns) {
    columns.Text("slot_id", SlotId)
        .Text("gacha_def", GachaDef)
        .Number("min_level", MinLevel)
        .Enum("cost_type", CostType)
        .Number("slot_num", SlotNum)
        .Enum("slot_type", SlotType);
}

void FOMOSlotData::Order(SortKey& key) const {
    // Slots group by the number of their type, so Unknown (-1) comes before furniture, cats and
    // soft currency. Rows that share a slot ID follow one another by rising minimum level.
    key.Versions(*this).Ascending(static_cast<int>(SlotType)).Ordinal(SlotId).Ascending(MinLevel);
}

FOMOSlotBalancingData::FOMOSlotBalancingData() : BalancingTable({"fomo_slot", "FOMOSlots"}) {}

void CatFOMOData::Describe(Columns& columns) {
    columns.Text("custom_cat_id", CustomCatID).Text("cost_id_sc", CostIdSC).Text("cost_id_pc", CostIdPC);
}

void CatFOMOData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(CustomCatID);
}

CatFOMOBalancingData::CatFOMOBalancingData() : BalancingTable({"cat_fomo", "CatFOMO"}) {}

void CatFOMOBalancingData::Validate(Validation& check) const {
    const auto cats = check.Keys<CatCustomBalancingData>(&CatCustomData::Id);
    for (int index = 0; const auto& offer : check.Rows(*this)) {
        // The row's position identifies it in the message, and the unmatched cat ID fills {3}.
        check.Rules(index++).Require(cats.contains(offer->CustomCatID),
                                     "[CatFOMOBalancingData {0} {1} {2}] CatFOMO ID not found in CatCustom: {3}",
                                     offer->CustomCatID);
    }
}
