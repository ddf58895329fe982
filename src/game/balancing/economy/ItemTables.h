#pragma once

#include "game/balancing/table/BalancingTable.h"

#include <map>
#include <set>

class ItemTypeBalancingData;

namespace Data {
struct PropData;
}

/// The item types that code refers to. The rest of the type tree is data.
namespace ItemTypeID {
constexpr int BreedingModifier = 2;
constexpr int Furniture = 101;
constexpr int Prop = 102;
constexpr int Blueprint = 103;
/// Its children are the tag categories, and theirs the tags.
constexpr int TagRoot = 106;
constexpr int RoomItem = 107;
constexpr int ColourTag = 1101;
constexpr int CollectionTag = 1102;
constexpr int VibeTag = 1103;
constexpr int TypeTag = 1104;
constexpr int GeneTag = 1105;
constexpr int BonusTag = 1106;
constexpr int CatColourTag = 1107;
constexpr int StickerPack = 4001;
constexpr int GachaToken = 4002;
constexpr int Sticker = 30000;
}  // namespace ItemTypeID

namespace Balancing {

struct BlueprintData;

/// Either may be null, when the prop database or the blueprint table lacks it.
struct PropAndBlueprint {
    std::shared_ptr<const ::Data::PropData> Prop;
    std::shared_ptr<const BlueprintData> Blueprint;
};

/// Anything a player can own: a prop, a blueprint, a sticker, a breeding modifier, a token.
struct ItemData : BalancingDataBaseData {
    /// Whether one of the item's types is `type` or descends from it.
    bool CheckItemIsOfType(int type) const;
    bool CheckItemIsOfType(int type, const ItemTypeBalancingData& itemTypes) const;

    /// The quality with which the item carries a tag or theme tag, or -1.
    int GetTagQuality(int tagID) const;

    std::string GetTranslatedNameKey() const;
    std::string GetTranslatedName() const;

    /// The blueprint row of a prop or of a blueprint item; none for anything else.
    std::shared_ptr<const BlueprintData> GetBlueprintData() const;
    /// For a prop, its own look; for a blueprint item, that of the prop it builds. None for anything but furniture.
    std::optional<PropAndBlueprint> GetPropAndBlueprintData() const;

    int ID = -1;
    std::string ANXName;
    int SellSC = 0;
    std::vector<int> ItemTypes;
    std::vector<int> ItemTags;
    /// One for each entry of `ItemTags`.
    std::vector<int> TagQualities;
    std::vector<int> ItemThemeTags;
    std::vector<int> ThemeTagQualities;
    std::string ItemTagQualityDistribution;
    int Rarity = -1;
    /// Premium currency for each missing unit when a shortfall is covered.
    int QuickBuyPC = -1;
    std::string CostIdSC;
    std::string CostIdPC;
    /// The tags followed by the theme tags.
    std::vector<int> CombinedTags;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
    std::vector<int> LoadItemTypeFromData(const Json* value) const;
};

/// A node of the item type tree. Tags are item types too.
struct ItemTypeData : BalancingDataBaseData {
    int ID = -1;
    /// -1 for a root.
    int ParentID = -1;
    std::string Name;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

/// The item catalogue.
class ItemBalancingData : public BalancingTable<Balancing::ItemData> {
public:
    using ItemData = Balancing::ItemData;
    using UIOrder = std::function<bool(const ItemData&, const ItemData&)>;

    ItemBalancingData();

    RowPtr GetItemFromID(int id) const { return m_byID.Find(id); }
    Rows GetItemsOfType(int itemType) const;
    std::set<int> GetItemIDsOfType(int itemType, const ItemTypeBalancingData* itemTypes = nullptr) const;

    /// Whether `itemType` is `targetType` or reaches it through the parents in `types`.
    static bool IsItemOfType(int itemType, int targetType,
                             const std::map<int, std::shared_ptr<const Balancing::ItemTypeData>>& types);

    /// The rows in the order given to the last `SortUIList`.
    const Rows& ItemsSortedForUI() const;
    /// The display order depends on what the player owns, so the inventory supplies it with every change. Most
    /// changes are never listed, so the sorting itself waits for the next reader.
    void SortUIList(UIOrder before) const { m_pendingUIOrder = std::move(before); }

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<int, ItemData> m_byID;
    mutable Rows m_itemsSortedForUI;
    mutable UIOrder m_pendingUIOrder;
};

/// The item type tree.
class ItemTypeBalancingData : public BalancingTable<Balancing::ItemTypeData> {
public:
    using ItemTypeData = Balancing::ItemTypeData;

    ItemTypeBalancingData();

    /// True as well when the two are the same.
    bool IsChildOfType(int childType, int parentType) const;
    RowPtr GetItemTypeFromID(int id) const { return m_byID.Find(id); }
    RowPtr GetItemTypeFromName(std::string_view name) const;
    /// The children of a type; unlike `GetAllTagsOfType`, never the roots.
    Rows GetItemTypesWithParent(int targetID) const;
    Rows GetAllTagsOfType(int parentTypeID) const;
    /// The tags of every category.
    Rows GetAllTags() const;

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<int, ItemTypeData> m_byID;
};
