#pragma once

#include <map>
#include <vector>

#include "game/model/items/ItemPtr.h"

struct PhotoRequirement;

namespace Balancing {
struct FurnitureLevelCostsData;
struct ItemTagScoreData;
}  // namespace Balancing

/// The level of one of the player's props, and what its tags are worth at that level. The inventory updates it in
/// place. How many the player has is the inventory's to say.
class InventoryItemData {
public:
    InventoryItemData(int itemID, int level);

    int ItemID() const { return m_itemID; }
    /// Null when the table lacks the item, which then scores nothing and has no next level.
    const ItemPtr& ItemData() const { return m_itemData; }
    int Level() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    /// -1 when its rarity has no scores.
    int MaxLevel() const { return m_maxLevel; }
    /// The item whose copies pay for levels, or -1.
    int BlueprintID() const { return m_blueprintID; }

    /// Null at the last level.
    std::shared_ptr<const Balancing::FurnitureLevelCostsData> GetNextLevelCost() const;
    /// Whether the next level exists, is open to the player and can be paid for now.
    bool CanLevelUp() const;

    /// 0 for a tag that the item does not carry.
    int GetTagScore(int tagID) const;
    int GetTagScoreFromTagQuality(int tagQuality) const;
    int GetTagScoreTotal(const std::vector<int>& tagIDs) const;
    /// 0 without a requirement.
    int GetTagPowerForRequirement(const PhotoRequirement* requirement) const;

private:
    int m_itemID;
    int m_level;
    int m_maxLevel = -1;
    int m_blueprintID = -1;
    ItemPtr m_itemData;
    std::map<int, std::shared_ptr<const Balancing::ItemTagScoreData>> m_tagScores;
};

using InventoryItemPtr = std::shared_ptr<const InventoryItemData>;
