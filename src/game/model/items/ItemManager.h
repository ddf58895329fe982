#pragma once

#include <map>

#include "engine/scene/Component.h"

namespace Balancing {
struct PhotoNodeData;
}

/// Knows where items can be had: on which photo nodes, with what chance, and in which rewards. It follows the balancing
/// data. A node or a reward that offers an item twice is listed twice.
class ItemManager : public Component {
public:
    /// One of a node's gacha buckets. The percentages of a node are whole, and add up to 100.
    struct ItemBucket {
        float Percentage = 0;
        std::vector<int> ItemIDs;
    };

    /// The one in the game context. Throws when there is none.
    static ItemManager& Current();

    std::vector<std::string> GetItemNodes(int itemID, bool unlockedOnly) const;
    std::vector<std::string> GetItemRewards(int itemID) const;
    /// Each item once.
    std::vector<int> GetNodeItems(const std::string& nodeID) const;

    const std::map<int, std::vector<std::string>>& ItemToNodes() const { return m_itemToNodes; }
    const std::map<int, std::vector<std::string>>& ItemToRewards() const { return m_itemToRewards; }
    const std::map<std::string, std::vector<ItemBucket>>& NodeToItemBuckets() const { return m_nodeToItemBuckets; }

    void PopulateItemToNodesList();
    void PopulateItemToRewardsList();

    /// Shares 100 out by the largest remainders. All zero when nothing has any weight.
    static std::vector<float> ToWholePercentages(const std::vector<int>& weights);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void AddNode(const Balancing::PhotoNodeData& node);

    std::map<int, std::vector<std::string>> m_itemToNodes;
    std::map<int, std::vector<std::string>> m_itemToRewards;
    std::map<std::string, std::vector<ItemBucket>> m_nodeToItemBuckets;
};
