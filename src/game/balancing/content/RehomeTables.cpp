/*
 * Binds the columns of the two rehoming reward tables to their fields and sets the order of their
 * rows.
 */
#include "game/balancing/content/RehomeTables.h"

using namespace Balancing;

void RehomeRewardsData::Describe(Columns& columns) {
    columns.Number("total_gene_rarity", TotalGeneRarity)
        .Number("rehome_reward_sc", RehomeRewardSC)
        .Number("rehome_reward_user_xp", RehomeRewardUserXP);
}

void RehomeRewardsData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(TotalGeneRarity);
}

RehomeRewardsBalancingData::RehomeRewardsBalancingData() : BalancingTable({"rehome_rewards", "RehomeRewards"}) {}

void RehomeRewardsImprovedData::Describe(Columns& columns) {
    columns.Number("cat_rating", CatRating)
        .Number("cat_xp_percent", CatXpPercent)
        .Number("cat_xp_base", CatXPBase)
        .Text("gacha_id", GachaID);
}

// The highest rating comes first within a version, the opposite direction to the gene rarity table
// above, so code that walks both must not assume one direction.
void RehomeRewardsImprovedData::Order(SortKey& key) const {
    key.Versions(*this).Descending(CatRating);
}

RehomeRewardsImprovedBalancingData::RehomeRewardsImprovedBalancingData()
    : BalancingTable({"rehome_rewards_improved", "RehomeRewardsImproved"}) {}
