/*
 * Defines the rows and lookups for breeding: items that steer a breed, the odds of a kitten's
 * rating and the cost of a pairing. Each row type binds column names to its fields in Describe and
 * states its sort in Order, while the table classes name their source and search the rows. Rating
 * rows add a step in AfterLoad, which fills in the odds when they are authored as separate
 * columns. Modifiers are also checked against the item table.
 */
#include "game/balancing/content/BreedingTables.h"

#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/table/CellValues.h"
#include "game/balancing/table/LoggedMiss.h"
#include "game/balancing/table/Validation.h"
#include "lib/backend/core/Helpers.h"

using namespace Balancing;

void BreedingModifierData::Describe(Columns& columns) {
    columns.Number("item_id", ItemID)
        .Text("target", Target)
        .Text("description", Description)
        .NumberOrNull("data_01", Data01)
        .NumberOrNull("data_02", Data02)
        .NumberOrNull("data_03", Data03)
        .NumberOrNull("strength_tier", StrengthTier);
}

void BreedingModifierData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ItemID);
}

BreedingModifierBalancingData::BreedingModifierBalancingData()
    : BalancingTable({"breeding_modifier", "BreedingModifiers"}) {}

BreedingModifierBalancingData::RowPtr BreedingModifierBalancingData::GetModifierFromItemID(int id) const {
    return FindFirst(&BreedingModifierData::ItemID, id);
}

void BreedingModifierBalancingData::Validate(Validation& check) const {
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    for (int index = 0; const auto& modifier : check.Rows(*this)) {
        // Rules supplies the first three placeholders, so the arguments listed here start at {3}.
        // A new check must number its own from there.
        check.Rules(index++).Require(items.contains(modifier->ItemID),
                                     "[BreedingModifier {0} {1} {2}] Item not found: {3}", modifier->ItemID);
    }
}

void BreedingModifierTargetData::Describe(Columns& columns) {
    columns.Text("target", Target);
}

void BreedingModifierTargetData::Order(SortKey& key) const {
    key.Versions(*this).Collated(Target);
}

BreedingModifierTargetBalancingData::BreedingModifierTargetBalancingData()
    : BalancingTable({"breeding_modifier_target", "BreedingModifierTargets", ABTesting::No}) {}

void BreedingCatRatingData::Describe(Columns& columns) {
    columns.Number("lower_parent_rating", LowerParentRating)
        .Number("higher_parent_rating", HigherParentRating)
        .List("child_rating_chances", ChildRatingChances,
              [](const Json* value) { return CellValues::Reals(value && value->IsArray() ? value : nullptr); });
}

// Sorts on the two ratings alone; unlike the other rows here, versions take no part.
void BreedingCatRatingData::Order(SortKey& key) const {
    key.Ascending(LowerParentRating).Ascending(HigherParentRating);
}

void BreedingCatRatingData::AfterLoad(const Json& row) {
    if (row["child_rating_chances"].IsArray()) {
        return;
    }
    // Authors give each rating a column of its own.
    for (int rating = 1; rating <= 5; ++rating) {
        // Rating 1 reads "chance_of_child_1" into index 0 and rating 5 reads "chance_of_child_5"
        // into index 4, so a rating's chance sits at rating - 1. The 0.0f fallback keeps a place
        // for an absent column, as skipping it would shift the later ratings down. Values are
        // appended, which relies on the list being empty at this point.
        const auto key = fmt::format("chance_of_child_{0}", rating);
        ChildRatingChances.push_back(Ombrel::Solvane::Helpers::ValueOr(row, key, 0.0f));
    }
}

BreedingCatRatingBalancingData::BreedingCatRatingBalancingData()
    : BalancingTable({"breeding_cat_rating", "BreedingCatRating"}) {}

// Each argument is compared with its own column, so a row for 2 and 3 answers (2, 3) but not (3,
// 2).
BreedingCatRatingBalancingData::RowPtr BreedingCatRatingBalancingData::GetUsingRatings(int lower, int higher) const {
    const auto chances =
        FindFirst([&](const auto& row) { return row.LowerParentRating == lower && row.HigherParentRating == higher; });
    return LoggingMiss(chances, "No data found for ratings {0}-{1}", lower, higher);
}

void BreedingCostsData::Describe(Columns& columns) {
    columns.Number("total_best_gene_rarity", TotalBestGeneRarity)
        .Number("breeding_cost_sc", BreedingCostSC, 0)
        .Number("breeding_cost_pc", BreedingCostPC, 0)
        .Number("breeding_timer_secs", BreedingTimerSecs, 0)
        .Number("breeding_reward_user_xp", BreedingRewardUserXP);
}

void BreedingCostsData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(TotalBestGeneRarity);
}

BreedingCostsBalancingData::BreedingCostsBalancingData() : BalancingTable({"breeding_costs", "BreedingCosts"}) {}
