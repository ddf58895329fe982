#pragma once

#include "game/balancing/table/BalancingTable.h"

#include <map>

/// Whether a player level starts a tier of the ladder, or a step within one.
enum class MilestoneType { Unknown = -1, None = 0, NewSubTier = 1, NewTier = 2 };

namespace Balancing {

struct GeneData;

/// One player level. The player sees experience as followers.
struct UserXPRequiredData : BalancingDataBaseData {
    int UserLevel = -1;
    /// From the level below to this one.
    int XpRequired = -1;
    ::MilestoneType MilestoneType = ::MilestoneType::Unknown;
    float MilestoneMultiplier = -1.0f;
    float MissionXPMultiplier = -1.0f;
    std::string RewardID;
    int ScIviSoftCurrencyReward = 0;
    int MaxCatLevel = 1;
    int MaxFurnitureLevel = 1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
};

}  // namespace Balancing

class UserXPRequiredBalancingData : public BalancingTable<Balancing::UserXPRequiredData> {
public:
    using UserXPRequiredData = Balancing::UserXPRequiredData;
    using MilestoneType = ::MilestoneType;

    struct TierLevels {
        int First;
        /// Where the next tier starts; in the last tier, the last level.
        int Last;

        bool operator==(const TierLevels&) const = default;
    };
    struct LevelProgress {
        int Level;
        int XPIntoLevel;

        bool operator==(const LevelProgress&) const = default;
    };
    struct UserTier {
        int Tier;
        int SubTier;

        bool operator==(const UserTier&) const = default;
    };
    /// What a level-up brings. A limit that does not change is -1. The genes, the inventory and the guest preview are
    /// for whoever announces the level to add; the levels themselves never name them.
    struct LevelUnlocks {
        int UserLevel = 0;
        std::vector<std::shared_ptr<const Balancing::GeneData>> Genes;
        int CatCapacity = -1;
        int InventoryCapacity = -1;
        std::string GuestCatPreviewID;
        int MaxCatLevel = -1;
        int MaxFurnitureLevel = -1;
    };

    UserXPRequiredBalancingData();

    const std::vector<TierLevels>& TierMinMaxLevels() const { return m_tierMinMaxLevels; }
    const std::map<int, int>& LevelToTotalFollowersLookup() const { return m_levelToTotalFollowers; }

    RowPtr GetDataForLevel(int level) const { return m_byLevel.Find(level); }
    int ConvertLevelToTotalFollowers(int level) const;
    /// {-1, -1} from the total of all levels on.
    LevelProgress ConvertTotalFollowersToLevel(int followers) const;
    UserTier GetUserTier(int level) const;
    /// None when either level has no row.
    std::optional<LevelUnlocks> GetUnlocksAtLevel(int newLevel, int previousLevel) const;

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    std::vector<TierLevels> m_tierMinMaxLevels;
    std::map<int, int> m_levelToTotalFollowers;
    RowIndex<int, UserXPRequiredData> m_byLevel;
};
