#pragma once

#include "game/balancing/table/BalancingTable.h"

#include <optional>

namespace Balancing {

struct ItemData;

/// Which blueprint item builds which prop, and at what price.
struct BlueprintData : BalancingDataBaseData {
    int BlueprintID = -1;
    int PropID = -1;
    std::string CostID;
    /// Units of the blueprint item that the build takes.
    int ItemCostQuantity = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// A place in a room where one prop stands.
struct FurnitureSpotData : BalancingDataBaseData {
    /// The item types that the spot accepts.
    const std::vector<int>& GetItemTypes() const { return m_itemTypes; }
    /// Whether one of the item's own types is accepted. Their ancestors don't count.
    bool IsItemValidForSpot(const ItemData* item) const;

    int ID = -1;
    /// 0 or less for a spot that starts empty.
    int StartingPropID = -1;
    std::string ItemtypeID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;

    std::vector<int> m_itemTypes;
};

/// What it costs to bring a prop of one rarity up to a level.
struct FurnitureLevelCostsData : BalancingDataBaseData {
    int Rarity = -1;
    int FurnitureLevel = -1;
    /// Units of the prop's blueprint item.
    int PartsRequired = 0;
    int SCRequired = 0;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class BlueprintBalancingData : public BalancingTable<Balancing::BlueprintData> {
public:
    using BlueprintData = Balancing::BlueprintData;

    BlueprintBalancingData();

    RowPtr GetDataFromBlueprintID(int id) const { return m_byBlueprint.Find(id); }
    RowPtr GetDataFromPropID(int id) const { return m_byProp.Find(id); }

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<int, BlueprintData> m_byBlueprint;
    RowIndex<int, BlueprintData> m_byProp;
};

class FurnitureSpotsBalancingData : public BalancingTable<Balancing::FurnitureSpotData> {
public:
    using FurnitureSpotData = Balancing::FurnitureSpotData;

    FurnitureSpotsBalancingData();

    RowPtr GetSpot(int id) const;
    /// None when there is no such spot.
    std::optional<std::vector<int>> GetSpaceAllowedTypes(int id) const;
    Rows GetFurnitureSpotsForItem(const Balancing::ItemData* item) const;

private:
    void Validate(Validation& check) const override;
};

class FurnitureLevelCostsBalancingData : public BalancingTable<Balancing::FurnitureLevelCostsData> {
public:
    using FurnitureLevelCostsData = Balancing::FurnitureLevelCostsData;

    FurnitureLevelCostsBalancingData();

    RowPtr GetDataForRarityLevel(int rarity, int level) const;

private:
    void Validate(Validation& check) const override;
};
