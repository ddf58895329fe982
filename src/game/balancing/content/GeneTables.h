#pragma once

#include "game/balancing/GeneType.h"
#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

struct GeneData : BalancingDataBaseData {
    bool ContainsTag(int id) const;

    int ID = -1;
    /// A `GeneType`.
    int Type = -1;
    /// The gene's family. A kitten's gene is a mutation when it is of neither parent's family.
    std::string Category;
    std::string SubCategory;
    int Rarity = -1;
    int MinUserLevelForMutation = -1;
    /// Outside the unlocks by level: never a mutation, only inherited or given.
    bool IsExclusiveGene = false;
    int MutationSelectionWeight = -1;
    int SubCategoryWeight = -1;
    int BreedingCostSC = -1;
    int BreedingCostPC = -1;
    int RehomeRewardSC = -1;
    int RehomeRewardUserXP = -1;
    int BreedingRewardUserXP = -1;
    /// The predefined cat that shows the gene off.
    std::string CatGenePreviewID;
    std::vector<int> GeneTags;
    int GeneLevel = 1;
    int Weight = 1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct GeneTypeData : BalancingDataBaseData {
    /// By name. Every name but those of the eyes, the pattern and the two colours gives `Body`, "personality" too.
    GeneType GetGeneType() const;

    int ID = -1;
    std::string Name;
    /// The type's weight in a cat's score.
    float GeneWeighting = 1.0f;
    /// Another gene type under which this one's tags are shown as well, or 0.
    int TagRedirectToGene = 0;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct GeneRarityData : BalancingDataBaseData {
    int ID = -1;
    std::string Name;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// How likely a kitten is to take the commoner, or the rarer, of its parents' two genes.
struct GeneRarityWeightData : BalancingDataBaseData {
    int MinParentRarity = -1;
    int MaxParentRarity = -1;
    bool TakeMinParentGene = false;
    int Weight = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class GeneBalancingData : public BalancingTable<Balancing::GeneData> {
public:
    using GeneData = Balancing::GeneData;

    GeneBalancingData();

    RowPtr GetByID(int id) const { return m_byID.Find(id); }
    RowPtr GetByTagID(int tagID) const;
    Rows GetByType(GeneType type) const { return GetByType(EnumValue(type)); }
    Rows GetByType(int typeID) const;

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<int, GeneData> m_byID;
};

class GeneTypeBalancingData : public BalancingTable<Balancing::GeneTypeData> {
public:
    using GeneTypeData = Balancing::GeneTypeData;

    GeneTypeBalancingData();
};

class GeneRarityBalancingData : public BalancingTable<Balancing::GeneRarityData> {
public:
    using GeneRarityData = Balancing::GeneRarityData;

    GeneRarityBalancingData();

    RowPtr GetByID(int id) const;
};

class GeneRarityWeightsBalancingData : public BalancingTable<Balancing::GeneRarityWeightData> {
public:
    using GeneRarityWeightData = Balancing::GeneRarityWeightData;

    GeneRarityWeightsBalancingData();
};
