/*
 * Turns the balancing tables around, so that an item leads to the photo nodes and the rewards that
 * offer it. OnFirstFrame builds both indexes and has them rebuilt whenever the balancing data
 * changes. For a node in play, AddNode follows its gacha to the step, the buckets and their
 * contents, and fills the item-to-node lists and the node's buckets in one pass. The lookups by id
 * read those maps and return copies.
 */
#include "game/model/items/ItemManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/model/IMapProgress.h"
#include "lib/core/collections/ListUtils.h"

namespace {

template <class Key, class Value>
Value FindOrEmpty(const std::map<Key, Value>& map, const Key& key) {
    const auto found = map.find(key);
    // The result is a copy, so GetItemNodes can erase from it without touching the index.
    return found == map.end() ? Value() : found->second;
}

Handle<IMapProgress> Map() {
    return AsInterface<IMapProgress>(GameContext::Instance()->SagaMapManager);
}

bool IsInPlay(const Balancing::PhotoNodeData& node) {
    const auto place = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(node.Id);
    const auto map = Map();
    // Without the map no node counts as in play, and the node index stays empty.
    return place && map && map->IsNodeAccessible(*place, true);
}

}  // namespace

VELMORA_TYPE(ItemManager)

ItemManager& ItemManager::Current() {
    return *GameContext::Instance()->ItemManager;
}

void ItemManager::OnCreate() {
    GameContext::Instance()->ItemManager = this;
}

void ItemManager::OnFirstFrame() {
    Event<>& onChanged = BalancingManager::Instance()->OnBalancingDataChanged;
    onChanged.Subscribe(this, &ItemManager::PopulateItemToNodesList);
    onChanged.Subscribe(this, &ItemManager::PopulateItemToRewardsList);
    PopulateItemToNodesList();
    PopulateItemToRewardsList();
}

std::vector<std::string> ItemManager::GetItemNodes(int itemID, bool unlockedOnly) const {
    auto nodes = FindOrEmpty(m_itemToNodes, itemID);
    const auto map = Map();
    // If the map is missing, no node counts as unlocked and the list comes back empty.
    if (unlockedOnly) std::erase_if(nodes, [&](const std::string& node) { return !map || !map->IsNodeUnlocked(node); });
    return nodes;
}

std::vector<std::string> ItemManager::GetItemRewards(int itemID) const {
    return FindOrEmpty(m_itemToRewards, itemID);
}

std::vector<int> ItemManager::GetNodeItems(const std::string& nodeID) const {
    std::vector<int> items;
    for (const ItemBucket& bucket : FindOrEmpty(m_nodeToItemBuckets, nodeID)) {
        for (const int itemID : bucket.ItemIDs) ListUtils::AddIfNotExist(items, itemID);
    }
    return items;
}

void ItemManager::PopulateItemToNodesList() {
    // Both maps are emptied together because AddNode appends to both; otherwise each rebuild would
    // list everything once more.
    m_itemToNodes.clear();
    m_nodeToItemBuckets.clear();
    for (const auto& node : BalancingManager::Get<PhotoNodeBalancingData>().Data()) {
        if (!node->GachaID.empty() && IsInPlay(*node)) AddNode(*node);
    }
}

void ItemManager::AddNode(const Balancing::PhotoNodeData& node) {
    const auto gacha = BalancingManager::Get<GachaDefsBalancingData>().GetDefinitionFromID(node.GachaID);
    // Leaving here keeps a node with an unknown gacha out of the index; the [] below would create
    // an entry for it.
    if (!gacha) return;

    const auto& contents = BalancingManager::Get<GachaBucketContentsBalancingData>();
    std::vector<ItemBucket>& buckets = m_nodeToItemBuckets[node.Id];
    std::vector<int> weights;
    for (const auto& row :
         BalancingManager::Get<GachaBucketsBalancingData>().GetDefinitionsFromStepID(gacha->GachaStep)) {
        weights.push_back(row->Weight);
        ItemBucket& bucket = buckets.emplace_back();
        for (const auto& content : contents.GetDefinitionsFromBucketID(row->ID)) {
            bucket.ItemIDs.push_back(content->ItemID);
            m_itemToNodes[content->ItemID].push_back(node.Id);
        }
    }
    // The percentages come in the order of the weights, which were added in step with the buckets,
    // so one index serves both.
    for (size_t index = 0; const float percentage : ToWholePercentages(weights))
        buckets[index++].Percentage = percentage;
}

std::vector<float> ItemManager::ToWholePercentages(const std::vector<int>& weights) {
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    // Returns one zero per weight, so the caller still has a value for each bucket, and the
    // division below never sees a total of 0.
    if (total <= 0) return std::vector<float>(weights.size());

    struct Share {
        float whole, remainder;
    };
    std::vector<float> percentages;
    std::vector<Share> shares;
    float leftover = 100;
    for (const int weight : weights) {
        // Weights 1, 3 and 5 give 11.11, 33.33 and 55.56. Rounded down they add up to 99, which
        // leaves one point to hand out.
        const float exact = static_cast<float>(weight) / total * 100;
        const float whole = percentages.emplace_back(std::floor(exact));
        shares.push_back({whole, exact - whole});
        leftover -= whole;
    }

    // Among buckets that show the same number, the earliest gets the point.
    ListUtils::InsertionSort(shares, [](const Share& a, const Share& b) { return b.remainder <=> a.remainder; });
    // The largest remainder comes first, so in the example with 1, 3 and 5 the point goes to 55
    // and the result is 11, 33 and 56.
    for (const Share& share : shares) {
        if (leftover-- <= 0) break;
        // A raised entry no longer matches, so the next equal share finds the next bucket: six
        // equal weights start at 16 with 4 points left and end as 17, 17, 17, 17, 16, 16.
        if (const auto match = std::ranges::find(percentages, share.whole); match != percentages.end()) ++*match;
    }
    return percentages;
}

void ItemManager::PopulateItemToRewardsList() {
    m_itemToRewards.clear();
    for (const auto& reward : BalancingManager::Get<RewardsBalancingData>().Data()) {
        for (const ItemQuantity& item : reward->GetItemsList())
            m_itemToRewards[item.ItemID].push_back(reward->RewardID);
    }
}
