/*
 * Defines the colours, each linked to item types through its tags and to a gene, and the weights
 * of colour steps. Colours can be fetched by id, or as the primary or the non-primary set in table
 * or display order. Validate checks the links to the item type and gene tables, the latter only
 * from the client version where it applies.
 */
#include "game/balancing/content/ColourTables.h"

#include "game/balancing/content/GeneTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/table/CellValues.h"
#include "game/balancing/table/Validation.h"

#include <algorithm>

using namespace Balancing;

void ColourData::Describe(Columns& columns) {
    columns.Number("id", ID)
        .Number("index", Index)
        .Text("name", Name)
        .Number("steps_towards", StepsTowards)
        .Number("steps_away", StepsAway)
        .Flag("primary", Primary)
        .List("tags", ColourTags, CellValues::IDs)
        .Number("gene_id", GeneID, -1);
}

// True sorts above false, so descending puts the primary colours first, each group then rising by
// id.
void ColourData::Order(SortKey& key) const {
    key.Versions(*this).Descending(Primary).Ascending(ID);
}

ColourBalancingData::ColourBalancingData() : BalancingTable({"colours", "Colours"}) {}

ColourBalancingData::RowPtr ColourBalancingData::GetByID(int id) const {
    return FindFirst(&ColourData::ID, id);
}

ColourBalancingData::Rows ColourBalancingData::GetColours(bool primaryColours, bool sortByIndex) const {
    auto colours = FindAll(&ColourData::Primary, primaryColours);
    if (sortByIndex) {
        // Stable, so colours that share an index keep the order in which they were found.
        std::ranges::stable_sort(colours, {}, &ColourData::Index);
    }
    return colours;
}

void ColourBalancingData::Validate(Validation& check) const {
    const auto tags = check.Keys<ItemTypeBalancingData>(&ItemTypeData::ID);
    const auto genes = check.Keys<GeneBalancingData>(&Balancing::GeneData::ID);
    for (const auto& colour : check.Rows(*this)) {
        // The head names the colour's own versions, not the ones validated.
        const auto& [id, version, group] = std::tie(colour->ID, colour->MinClientVersion, colour->ABVersion);
        // A colour without tags passes, as there is nothing to look up.
        for (const int tag : colour->ColourTags) {
            // This goes through check itself rather than Rules, so the three head values are
            // passed by hand and the tag is still {3}.
            check.Require(tags.contains(tag), "[Colour {0} {1} {2}] Colour Tag not found: {3}", id, version, group,
                          tag);
        }
        // The gene is looked up only from 1.11.0 on: a table checked for 1.10.0 passes with any
        // gene id, one for 1.11.0 needs an existing gene.
        check.Require(check.ClientVersion() < Version(1, 11, 0) || genes.contains(colour->GeneID),
                      "[Colour {0} {1} {2}] Gene ID not found: {3}", id, version, group, colour->GeneID);
    }
}

void ColourStepWeightData::Describe(Columns& columns) {
    columns.Number("step", Step).Number("weight", Weight);
}

void ColourStepWeightData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(Step);
}

ColourStepWeightBalancingData::ColourStepWeightBalancingData()
    : BalancingTable({"colour_step_weights", "ColourStepWeights"}) {}
