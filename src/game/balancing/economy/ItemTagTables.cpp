/*
 * Holds the row layouts, sort orders and checks of four balancing tables about item tags. Each row
 * type ties its members to column names in Describe and sets its place among the rows in Order,
 * while the table classes hand their names to BalancingTable and lean on its finders for lookups.
 * Ratings and distributions also have a Validate pass, which reports repeated keys. Lookups give
 * out row pointers, not copies of the rows.
 */
#include "game/balancing/economy/ItemTagTables.h"

#include "game/balancing/table/Validation.h"

using namespace Balancing;

void ItemTagQualityData::Describe(Columns& columns) {
    columns.Number("id", ID).Number("multiplier", Multiplier, 0.0f).Number("tag_quality", TagQuality);
}

void ItemTagQualityData::Order(SortKey& key) const {
    key.Versions(*this).Descending(ID);
}

ItemTagQualityBalancingData::ItemTagQualityBalancingData() : BalancingTable({"item_tag_quality", "ItemTagQuality"}) {}

void ItemTagRatingData::Describe(Columns& columns) {
    columns.Number("rating", Rating)
        .Number("starting_tag_quality", StartingTagQuality)
        .Number("final_tag_quality", FinalTagQuality)
        .Number("total_levels", TotalLevels);
}

void ItemTagRatingData::Order(SortKey& key) const {
    key.Versions(*this).Descending(Rating);
}

ItemTagRatingBalancingData::ItemTagRatingBalancingData() : BalancingTable({"item_tag_rating", "ItemTagRating"}) {}

void ItemTagRatingBalancingData::Validate(Validation& check) const {
    std::set<int> seen;
    for (const auto& rating : check.Rows(*this)) {
        const auto row = check.Rules(rating->Rating);
        // The second part of insert's result is false when the value is already in the set. With
        // ratings 3, 2, 3, the first 3 passes and the last one is reported.
        row.Require(seen.insert(rating->Rating).second, "[ItemTagRating {0} {1} {2}] Rating must be unique");
        row.Require(rating->TotalLevels >= 0, "[ItemTagRating {0} {1} {2}] You can't have a negative number of levels");
        // Equal ends pass, as the defaults 1 and 1 do. A rating that falls, say from 5 to 3, is
        // reported.
        row.Require(rating->FinalTagQuality >= rating->StartingTagQuality,
                    "[ItemTagRating {0} {1} {2}] FinalTagQuality should be larger than StartingTagQuality");
    }
}

void ItemTagScoreData::Describe(Columns& columns) {
    columns.Number("tag_quality", Quality)
        .Number("item_rarity", Rarity)
        .Number("min", Min)
        .Number("max", Max)
        .Number("max_level", MaxLevel);
}

// Rarity goes into the key before quality, so the rows of one rarity stand together, with their
// qualities rising.
void ItemTagScoreData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(Rarity).Ascending(Quality);
}

ItemTagScoreBalancingData::ItemTagScoreBalancingData() : BalancingTable({"item_tag_score", "ItemTagScore"}) {}

// Re-keys the matching rows by Quality. The map is empty when no row has this rarity, and if two
// rows share a quality, the later one replaces the earlier.
std::map<int, ItemTagScoreBalancingData::RowPtr> ItemTagScoreBalancingData::GetTagScoresForItemRarity(
    int itemRarity) const {
    std::map<int, RowPtr> scores;
    for (const auto& score : FindAll(&ItemTagScoreData::Rarity, itemRarity)) {
        scores[score->Quality] = score;
    }
    return scores;
}

// The six weights start at 0.166 each, 0.996 in total, so readers can't count on a sum of exactly
// 1.
void ItemTagQualityDistributionData::Describe(Columns& columns) {
    columns.Text("id", ID)
        .Number("contemporary_vintage", ContemporaryVintage)
        .Number("conventional_quirky", ConventionalQuirky)
        .Number("cozy_sleek", CozySleek)
        .Number("modest_bold", ModestBold)
        .Number("minimal_flamboyant", MinimalFlamboyant)
        .Number("theme", Theme);
}

void ItemTagQualityDistributionData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(ID);
}

ItemTagQualityDistributionBalancingData::ItemTagQualityDistributionBalancingData()
    : BalancingTable({"item_tag_quality_distribution", "ItemTagQualityDistribution"}) {}

ItemTagQualityDistributionBalancingData::RowPtr ItemTagQualityDistributionBalancingData::GetDistributionData(
    std::string_view id) const {
    return FindFirst(&ItemTagQualityDistributionData::ID, id);
}

void ItemTagQualityDistributionBalancingData::Validate(Validation& check) const {
    std::set<std::string> seen;
    for (const auto& distribution : check.Rows(*this)) {
        check.Rules(distribution->ID)
            .Require(seen.insert(distribution->ID).second,
                     "[ItemTagQualityDistribution {0} {1} {2}] ID must be unique");
    }
}
