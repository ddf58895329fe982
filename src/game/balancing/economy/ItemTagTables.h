#pragma once

#include "game/balancing/table/BalancingTable.h"

#include <map>

namespace Balancing {

/// A grade of how strongly an item carries a tag.
struct ItemTagQualityData : BalancingDataBaseData {
    int ID = 0;
    float Multiplier = 1.0f;
    float TagQuality = 100.0f;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct ItemTagRatingData : BalancingDataBaseData {
    int Rating = 0;
    int StartingTagQuality = 1;
    int FinalTagQuality = 1;
    int TotalLevels = 10;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// What a tag of one quality is worth on an item of one rarity, from its first level to its last.
struct ItemTagScoreData : BalancingDataBaseData {
    int Quality = 0;
    int Rarity = 0;
    float Min = 0.0f;
    float Max = 0.0f;
    int MaxLevel = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// Weights over the five pairs of opposite vibes and the theme.
struct ItemTagQualityDistributionData : BalancingDataBaseData {
    std::string ID;
    float ContemporaryVintage = 0.166f;
    float ConventionalQuirky = 0.166f;
    float CozySleek = 0.166f;
    float ModestBold = 0.166f;
    float MinimalFlamboyant = 0.166f;
    float Theme = 0.166f;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class ItemTagQualityBalancingData : public BalancingTable<Balancing::ItemTagQualityData> {
public:
    using ItemTagQualityData = Balancing::ItemTagQualityData;

    ItemTagQualityBalancingData();
};

class ItemTagRatingBalancingData : public BalancingTable<Balancing::ItemTagRatingData> {
public:
    using ItemTagRatingData = Balancing::ItemTagRatingData;

    ItemTagRatingBalancingData();

private:
    void Validate(Validation& check) const override;
};

class ItemTagScoreBalancingData : public BalancingTable<Balancing::ItemTagScoreData> {
public:
    using ItemTagScoreData = Balancing::ItemTagScoreData;

    ItemTagScoreBalancingData();

    /// The rows of one rarity, by tag quality.
    std::map<int, RowPtr> GetTagScoresForItemRarity(int itemRarity) const;
};

class ItemTagQualityDistributionBalancingData : public BalancingTable<Balancing::ItemTagQualityDistributionData> {
public:
    using ItemTagQualityDistributionData = Balancing::ItemTagQualityDistributionData;

    ItemTagQualityDistributionBalancingData();

    RowPtr GetDistributionData(std::string_view id) const;

private:
    void Validate(Validation& check) const override;
};
