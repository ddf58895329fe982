/*
 * Joins an item's level with the balancing tables to tell what the next level costs and what the
 * item's tags score. The constructor looks up the item, its blueprint and the score ranges of its
 * rarity once and keeps them; after that only the level changes. A tag score goes from the tag to
 * its quality, from there to a range, and then to a point in that range set by the level.
 */
#include "game/model/items/InventoryItemData.h"

#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ItemTagTables.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/Affordability.h"

InventoryItemData::InventoryItemData(int itemID, int level)
    : m_itemID(itemID), m_level(level), m_itemData(BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID)) {
    if (!m_itemData) {
        Log::Error(LogID::INVENTORY, "Unable to find item data for ID {0}", itemID);
        return;
    }
    if (const auto blueprint = m_itemData->GetBlueprintData()) m_blueprintID = blueprint->BlueprintID;
    m_tagScores = BalancingManager::Get<ItemTagScoreBalancingData>().GetTagScoresForItemRarity(m_itemData->Rarity);
    // The top level is read from the row with the lowest quality, the first in the map.
    if (!m_tagScores.empty()) m_maxLevel = m_tagScores.begin()->second->MaxLevel;
}

std::shared_ptr<const Balancing::FurnitureLevelCostsData> InventoryItemData::GetNextLevelCost() const {
    // With a top level of -1, level 0 already counts as the last.
    if (!m_itemData || m_level >= m_maxLevel) return nullptr;
    return BalancingManager::Get<FurnitureLevelCostsBalancingData>().GetDataForRarityLevel(m_itemData->Rarity,
                                                                                           m_level + 1);
}

bool InventoryItemData::CanLevelUp() const {
    if (!m_itemData || !m_itemData->CheckItemIsOfType(ItemTypeID::Prop)) return false;
    const VOSKUser* user = VOSKUser::Current();
    // The player's own cap applies beside the item's: at level 5 with a cap of 5 the answer is no,
    // whatever the wallet holds.
    if (!user || m_level >= user->MaxFurnitureLevel()) return false;
    const auto cost = GetNextLevelCost();
    return cost &&
           Utils::CanAffordCosts({{CurrencyType::Soft, cost->SCRequired}}, {{m_blueprintID, cost->PartsRequired}});
}

int InventoryItemData::GetTagScore(int tagID) const {
    return m_itemData ? GetTagScoreFromTagQuality(m_itemData->GetTagQuality(tagID)) : 0;
}

int InventoryItemData::GetTagScoreFromTagQuality(int tagQuality) const {
    const auto range = m_tagScores.find(tagQuality);
    if (range == m_tagScores.end()) {
        // A negative quality scores 0 without a log entry.
        if (tagQuality >= 0) Log::Error(LogID::INVENTORY, "Couldn't find tag score for quality: {0}", tagQuality);
        return 0;
    }
    // An item with a single level stays at the bottom of its range.
    const float progress = Maths::InverseLerp(1, static_cast<float>(m_maxLevel), static_cast<float>(m_level));
    // With a range of 10 to 20 and a top level of 5, level 4 is 0.75 of the way: 17.5, rounded
    // down to 17.
    return static_cast<int>(std::floor(Maths::Lerp<float>(range->second->Min, range->second->Max, progress)));
}

int InventoryItemData::GetTagScoreTotal(const std::vector<int>& tagIDs) const {
    // A tag listed twice counts twice.
    return std::transform_reduce(tagIDs.begin(), tagIDs.end(), 0, std::plus(),
                                 [this](int tag) { return GetTagScore(tag); });
}

int InventoryItemData::GetTagPowerForRequirement(const PhotoRequirement* requirement) const {
    return requirement ? GetTagScoreTotal(requirement->GetPowerTags()) : 0;
}
