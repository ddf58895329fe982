/*
 * Defines the breeding figures kept for each cat score and the ways a cat's tag quality can be
 * shared out. Most of the code proves that the score table is complete. Validate first checks that
 * the ids run without gaps, then works out the lowest and highest scores the gene tables allow and
 * demands a row for both. Those bounds come from the gene rarities and gene type weights, so a
 * change to either table can make this one fail.
 */
#include "game/balancing/content/CatScoreTables.h"

#include "game/balancing/content/GeneTables.h"
#include "game/balancing/table/LoggedMiss.h"
#include "game/balancing/table/Validation.h"

#include <cmath>

using namespace Balancing;

namespace {

enum class Extreme { Minimum, Maximum };

/// One value for each gene type that counts towards the score: all but the personality.
using PerScoredType = std::array<float, 5>;

// The labels fix the meaning of the slots: index 0 is gene type 1, the pattern, and index 4 is
// gene type 5, the secondary colour.
std::string Listed(const PerScoredType& values) {
    return fmt::format("pattern{0}, eyes{1}, body{2}, primary{3}, secondary{4}", values[0], values[1], values[2],
                       values[3], values[4]);
}

// The total is the rounded score, so it can differ from the sum of the products printed before it.
std::string Summed(const PerScoredType& products, long total) {
    return fmt::format("pattern{0}, eyes{1}, body{2}, primary{3}, secondary{4} = total {5}", products[0], products[1],
                       products[2], products[3], products[4], total);
}

/// The table must reach from the score of the plainest possible cat to that of the rarest.
void CheckExtremeScore(Extreme extreme, Validation& check) {
    const auto types = check.ByKey<GeneTypeBalancingData>(&GeneTypeData::ID);
    std::map<int, std::set<int>> raritiesByType;
    for (const auto& gene : check.Rows<GeneBalancingData>()) {
        raritiesByType[gene->Type].insert(gene->Rarity);
    }

    // Left uninitialised: the loop fills every slot, or the function returns before they are read.
    PerScoredType rarities, weights, products;
    float total = 0;
    for (size_t i = 0; i < rarities.size(); ++i) {
        const int type = static_cast<int>(i) + 1;
        // Indexing the map creates an empty set for a type without genes, so the reference is
        // valid and the check below can test it.
        const auto& present = raritiesByType[type];
        // Must stop here on failure: reading the first rarity of an empty set is undefined, and
        // at() throws for a missing type.
        if (!check.Require(types.contains(type) && !present.empty(),
                           "[CatScore {0} {1}] Gene type {2} has no row or no genes", check.ClientVersionText(),
                           check.ABVersion(), type)) {
            return;
        }
        // The set is sorted, so its first element is the lowest rarity and its last the highest.
        rarities[i] = static_cast<float>(extreme == Extreme::Minimum ? *present.begin() : *present.rbegin());
        weights[i] = types.at(type)->GeneWeighting;
        products[i] = weights[i] * rarities[i];
        total += products[i];
    }

    // Rounds to the nearest whole number, with halves going to the even one in the default
    // rounding mode. Rarities of 1 with weights 1, 1.5, 2, 1 and 1 total 6.5 and give 6, while 7.5
    // would give 8.
    const auto score = std::lrint(total);
    const auto scores = check.Keys<CatScoreBalancingData>(&CatScoreData::ID);
    const auto row = check.Rules(score);
    // The range test comes first so that the cast cannot change the value. A score too large for
    // an int counts as not found.
    const bool found = std::in_range<int>(score) && scores.contains(static_cast<int>(score));
    if (extreme == Extreme::Minimum) {
        row.Require(found,
                    "[CatScore {0} {1} {2}] Unable to find minimum score data for ID{0}. \nRarities: {3}, \nGene "
                    "Weights(including redirect): {4}, \nScore: {5}",
                    Listed(rarities), Listed(weights), Summed(products, score));
    } else {
        row.Require(found,
                    "[CatScore {0} {1} {2}] Unable to find maximum score data for ID{0}. \nRarities: {3}, \nGene "
                    "Weights(including redirect): {4}, \nScore: {5}",
                    Listed(rarities), Listed(weights), Summed(products, score));
    }
}

}  // namespace

void CatScoreData::Describe(Columns& columns) {
    columns.Number("id", ID, 0)
        .Number("breeding_cost_sc", BreedingCostSC, 0)
        .Number("breeding_cost_pc", BreedingCostPC, 0)
        .Number("breeding_cost_pc_special_guest", BreedingCostPCSpecialGuest, 0)
        .Number("breeding_timer_secs", BreedingTimerSecs, 0)
        .Number("fomo_cost_pc", FomoCostPC, 0)
        .Number("rehome_sc", RehomeSC, 0);
}

void CatScoreData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

CatScoreBalancingData::CatScoreBalancingData() : BalancingTable({"cat_score", "CatScore"}) {}

CatScoreBalancingData::RowPtr CatScoreBalancingData::GetDataFromID(int id) const {
    return FindFirst(&CatScoreData::ID, id);
}

void CatScoreBalancingData::Validate(Validation& check) const {
    // Empty until the first row has been read, so the table may start at any id except 0.
    std::optional<int64_t> expected;
    for (const auto& score : check.Rows(*this)) {
        const auto row = check.Rules(score->ID);
        row.Require(score->ID != 0,
                    "[CatScoreData {0} {1} {2}] CatScore balancing data has an ID of 0. This isn't actually needed as "
                    "you shouldn't be able to get a score of zero.");
        // Ids 5, 6, 8 fail at 8, and the message names 7. The fallback of 0 is there because the
        // argument is evaluated even for the first row, where nothing is expected yet.
        row.Require(!expected || score->ID == expected, "[CatScoreData {0} {1} {2}] Missing CatScore ID: {3}",
                    expected.value_or(0));
        // Widened before adding, so the largest int cannot overflow.
        expected = int64_t{score->ID} + 1;
    }
    // Together with the gap check, having both ends means that every whole score between them has
    // a row. An empty table passes the loop above and is caught here.
    CheckExtremeScore(Extreme::Minimum, check);
    CheckExtremeScore(Extreme::Maximum, check);
}

void TagQualityDistributionData::Describe(Columns& columns) {
    columns.Text("id", ID)
        .Number("weight", Weight)
        .Number("body", Body)
        .Number("pattern", Pattern)
        .Number("personality", Personality);
}

void TagQualityDistributionData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(ID);
}

CatTagQualityDistributionBalancingData::CatTagQualityDistributionBalancingData()
    : BalancingTable({"cat_tag_quality_distribution", "CatTagQualityDistribution"}) {}

// An empty id takes the same path through LoggingMiss as an unknown one.
CatTagQualityDistributionBalancingData::RowPtr CatTagQualityDistributionBalancingData::GetDistributionData(
    std::string_view id) const {
    // A cat without a distribution names none, even if a row has no id.
    return LoggingMiss(id.empty() ? nullptr : FindFirst(&TagQualityDistributionData::ID, id),
                       "Cannot find TagQualityDistributionData with ID {0}", id);
}
