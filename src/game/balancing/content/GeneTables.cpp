/*
 * Binds, sorts and checks the tables for genes, gene types, rarities and the weights by parents'
 * rarity. A gene points to its type, rarity and tags by number, and the gene table's Validate
 * checks these links along with the redirects between types. Genes are found by id through the map
 * that Reindex builds, while the other lookups search the rows.
 */
#include "game/balancing/content/GeneTables.h"

#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/table/CellValues.h"
#include "game/balancing/table/Validation.h"

#include <algorithm>

using namespace Balancing;

void Balancing::GeneData::Describe(Columns& columns) {
    columns.Number("id", ID)
        .Number("type", Type)
        .Text("category", Category)
        .Text("sub_category", SubCategory)
        .Number("rarity", Rarity)
        .Number("min_user_level_for_mutation", MinUserLevelForMutation)
        .Flag("is_exclusive_gene", IsExclusiveGene)
        .Number("mutation_selection_weight", MutationSelectionWeight)
        .Number("sub_category_weight", SubCategoryWeight)
        .Number("breeding_cost_sc", BreedingCostSC)
        .Number("breeding_cost_pc", BreedingCostPC, 0)
        .Number("rehome_reward_sc", RehomeRewardSC)
        .Number("rehome_reward_user_xp", RehomeRewardUserXP)
        .Number("breeding_reward_user_xp", BreedingRewardUserXP)
        .Text("gene_custom_cat_preview_id", CatGenePreviewID)
        .List("tags", GeneTags, CellValues::IDs)
        .Number("gene_level", GeneLevel)
        .Number("weight", Weight);
}

void Balancing::GeneData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

bool Balancing::GeneData::ContainsTag(int id) const {
    return std::ranges::find(GeneTags, id) != GeneTags.end();
}

GeneBalancingData::GeneBalancingData() : BalancingTable({"gene", "Genes"}) {}

// Several genes can carry one tag; the first in table order wins, and a tag that no gene has is
// not logged here.
GeneBalancingData::RowPtr GeneBalancingData::GetByTagID(int tagID) const {
    return FindFirst([&](const GeneData& gene) { return gene.ContainsTag(tagID); });
}

GeneBalancingData::Rows GeneBalancingData::GetByType(int typeID) const {
    return FindAll(&GeneData::Type, typeID);
}

// GetByID answers from this map, so rows changed without a rebuild would leave it out of date.
void GeneBalancingData::Reindex() {
    m_byID.Build(Data(), &GeneData::ID);
}

void GeneBalancingData::Validate(Validation& check) const {
    const auto types = check.Keys<GeneTypeBalancingData>(&GeneTypeData::ID);
    const auto rarities = check.Keys<GeneRarityBalancingData>(&GeneRarityData::ID);
    // Gene tags are ids of item types, so they are checked against that table.
    const auto tags = check.Keys<ItemTypeBalancingData>(&ItemTypeData::ID);
    for (const auto& type : check.Rows<GeneTypeBalancingData>()) {
        // 0 means no redirect and passes without a lookup; a redirect to 7 needs a type with id 7.
        check.Rules(type->ID).Require(type->TagRedirectToGene == 0 || types.contains(type->TagRedirectToGene),
                                      "[Gene {0} {1} {2}] Gene redirect id not found: {3}", type->TagRedirectToGene);
    }
    for (const auto& gene : check.Rows(*this)) {
        // The checker is bound to the gene's id and fills {0} to {2} of each message, which is why
        // the values passed below start at {3}.
        const auto row = check.Rules(gene->ID);
        row.Require(types.contains(gene->Type), "[Gene {0} {1} {2}] Gene Type not found: {3}", gene->Type);
        row.Require(rarities.contains(gene->Rarity), "[Gene {0} {1} {2}] Gene Rarity not found: {3}", gene->Rarity);
        // A gene without tags passes, and each unknown tag gets its own report.
        for (const int tag : gene->GeneTags) {
            row.Require(tags.contains(tag), "[Gene {0} {1} {2}] Gene Tag not found: {3}", tag);
        }
    }
}

void GeneTypeData::Describe(Columns& columns) {
    columns.Number("id", ID)
        .Text("name", Name)
        .Number("gene_weight_for_cat_score", GeneWeighting, 0.0f)
        .Number("tag_redirect_to_gene_id", TagRedirectToGene);
}

void GeneTypeData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

GeneType GeneTypeData::GetGeneType() const {
    using enum GeneType;
    for (const GeneType type : {Eyes, Pattern, PrimaryColour, SecondaryColour}) {
        // The names are compared exactly, so one that differs from its key only in case falls
        // through to Body.
        if (Name == GeneKey(type)) {
            return type;
        }
    }
    return Body;
}

GeneTypeBalancingData::GeneTypeBalancingData() : BalancingTable({"gene_type", "GeneTypes", ABTesting::No}) {}

void GeneRarityData::Describe(Columns& columns) {
    columns.Number("id", ID).Text("name", Name);
}

void GeneRarityData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

GeneRarityBalancingData::GeneRarityBalancingData() : BalancingTable({"gene_rarity", "GeneRarities", ABTesting::No}) {}

// Searches the rows without an index and logs nothing here on a miss, so the caller has to handle
// a rarity that does not exist.
GeneRarityBalancingData::RowPtr GeneRarityBalancingData::GetByID(int id) const {
    return FindFirst(&GeneRarityData::ID, id);
}

void GeneRarityWeightData::Describe(Columns& columns) {
    columns.Number("min_parent_rarity", MinParentRarity)
        .Number("max_parent_rarity", MaxParentRarity)
        .Flag("take_min_parent_gene", TakeMinParentGene)
        .Number("weight", Weight, 0);
}

// For one pair of parent rarities, such as 1 and 3, the row with TakeMinParentGene true comes
// before the one with false.
void GeneRarityWeightData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(MinParentRarity).Ascending(MaxParentRarity).Descending(TakeMinParentGene);
}

GeneRarityWeightsBalancingData::GeneRarityWeightsBalancingData()
    : BalancingTable({"gene_rarity_weights", "GeneRarityWeights"}) {}
