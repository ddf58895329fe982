/*
 * Turns the ladder of player levels into lookups between level, total followers and tier, and
 * works out what a level-up unlocks. Reindex derives the tier ranges and running totals from the
 * rows, and the getters read those or walk the rows directly. The walks expect rows in ascending
 * level, which is the order that the sort key asks for within a version. Each row holds only the
 * followers needed since the level below, so totals are sums over the rows before it.
 */
#include "game/balancing/content/UserLevelTable.h"

#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/table/Validation.h"
#include "lib/backend/core/Helpers.h"

#include <algorithm>
#include <limits>

using namespace Balancing;

namespace {

// Totals are summed in 64 bits and narrowed here, so a sum beyond the range of int sticks at its
// limit instead of wrapping round.
int Saturated(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void UserXPRequiredData::Describe(Columns& columns) {
    columns.Number("user_level", UserLevel)
        .Number("xp_required", XpRequired)
        .Text("reward_id", RewardID)
        .Enum("milestone_type", MilestoneType)
        .Number("milestone_multiplier", MilestoneMultiplier)
        .Number("mission_xp_multiplier", MissionXPMultiplier)
        .Number("sc_ivi_reward", ScIviSoftCurrencyReward)
        .Number("max_cat_level", MaxCatLevel)
        .Number("max_furniture_level", MaxFurnitureLevel);
}

void UserXPRequiredData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(UserLevel);
}

void UserXPRequiredData::AfterLoad(const Json& row) {
    // Rows without a numeric xp_required take the amount from followers_required instead, with -1
    // as the default.
    if (!row["xp_required"].IsNumber()) {
        XpRequired = Ombrel::Solvane::Helpers::ValueOr(row, "followers_required", -1);
    }
}

UserXPRequiredBalancingData::UserXPRequiredBalancingData() : BalancingTable({"user_xp_required", "UserXPRequired"}) {}

// Everything derived is cleared and built again, so a reload leaves no entries from earlier rows.
void UserXPRequiredBalancingData::Reindex() {
    m_byLevel.Build(Data(), &UserXPRequiredData::UserLevel);
    m_tierMinMaxLevels.clear();
    m_levelToTotalFollowers.clear();
    // front() and back() below need at least one row.
    if (Data().empty()) {
        return;
    }
    int tierStart = Data().front()->UserLevel;
    int64_t total = 0;
    for (const auto& level : Data()) {
        if (level->MilestoneType == MilestoneType::NewTier) {
            // Neighbouring tiers share their boundary level. With levels 1 to 10 and new tiers at
            // 4 and 8, the ranges are 1-4, 4-8 and 8-10; the last is added after the loop, as no
            // later tier closes it.
            m_tierMinMaxLevels.push_back({tierStart, level->UserLevel});
            tierStart = level->UserLevel;
        }
        total += level->XpRequired;
        m_levelToTotalFollowers[level->UserLevel] = Saturated(total);
    }
    m_tierMinMaxLevels.push_back({tierStart, Data().back()->UserLevel});
}

int UserXPRequiredBalancingData::ConvertLevelToTotalFollowers(int level) const {
    // Steps back from the first level above the wanted one, so a level past the end gives the
    // total of the last level, and one before the first row gives 0.
    const auto above = m_levelToTotalFollowers.upper_bound(level);
    return above == m_levelToTotalFollowers.begin() ? 0 : std::prev(above)->second;
}

UserXPRequiredBalancingData::LevelProgress UserXPRequiredBalancingData::ConvertTotalFollowersToLevel(
    int followers) const {
    int64_t remaining = followers;
    for (const auto& level : Data()) {
        // If levels 1, 2 and 3 need 0, 100 and 150, then 120 followers pay for levels 1 and 2 and
        // leave 20. That is less than 150, so the answer is level 2 with 20 into it. Exactly 100
        // already counts as level 2, and 250 runs out of rows.
        if (remaining < level->XpRequired) {
            return {Saturated(int64_t{level->UserLevel} - 1), Saturated(remaining)};
        }
        remaining -= level->XpRequired;
    }
    return {-1, -1};
}

UserXPRequiredBalancingData::UserTier UserXPRequiredBalancingData::GetUserTier(int level) const {
    // The ladder starts in tier 1 before any step, while a later tier starts at its step 1. With a
    // sub-tier at 2, a tier at 4 and a sub-tier at 6, level 3 gives {1, 1} and level 6 gives {2,
    // 2}.
    UserTier tier{1, 0};
    for (const auto& row : Data()) {
        if (row->UserLevel > level) {
            break;
        }
        if (row->MilestoneType == MilestoneType::NewTier) {
            tier = {tier.Tier + 1, 1};
        } else if (row->MilestoneType == MilestoneType::NewSubTier) {
            ++tier.SubTier;
        }
    }
    return tier;
}

std::optional<UserXPRequiredBalancingData::LevelUnlocks> UserXPRequiredBalancingData::GetUnlocksAtLevel(
    int newLevel, int previousLevel) const {
    const auto now = GetDataForLevel(newLevel);
    const auto before = GetDataForLevel(previousLevel);
    if (!now || !before) {
        return std::nullopt;
    }
    LevelUnlocks unlocks{.UserLevel = newLevel};
    // Every level gained counts, so that a jump over a step's level still shows the step.
    const auto steps = BalancingData::InUse().Get<PopulationUpgradeCostsBalancingData>().FindAll(
        [&](const PopulationUpgradeCostData& step) {
            // Going from level 3 to 5 picks the steps for 4 and 5. A step for the new level itself
            // counts even when both levels are the same.
            return step.MinUserLevel == newLevel || (step.MinUserLevel > previousLevel && step.MinUserLevel < newLevel);
        });
    if (!steps.empty()) {
        // Steps are sorted by rising population, so the last match carries the highest limit.
        unlocks.CatCapacity = steps.back()->TotalPopulation;
    }
    if (now->MaxCatLevel != before->MaxCatLevel) {
        unlocks.MaxCatLevel = now->MaxCatLevel;
    }
    if (now->MaxFurnitureLevel != before->MaxFurnitureLevel) {
        unlocks.MaxFurnitureLevel = now->MaxFurnitureLevel;
    }
    return unlocks;
}

void UserXPRequiredBalancingData::Validate(Validation& check) const {
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    const auto catLevels = check.Rows<CatXPRequiredBalancingData>();
    // With no cat levels the limit is 0, and a row that allows any cat level is reported.
    const int lastCatLevel = catLevels.empty() ? 0 : catLevels.back()->CatLevel;
    int64_t previous = 0;
    for (int index = 0; const auto& level : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        // Comparing with the row before reports a gap once: for levels 1, 2, 4, 5 only 4 fails.
        // The 64-bit previous keeps the addition from overflowing.
        row.Require(level->UserLevel == previous + 1,
                    "[UserXPRequired {0} {1} {2}] Levels don't start at 1 and include every level");
        row.Require(level->UserLevel == 1 || level->XpRequired > 0,
                    "[UserXPRequired {0} {1} {2}] Every level above 1 must have a positive amount of XP required");
        row.Require(level->RewardID.empty() || rewards.contains(level->RewardID),
                    "[UserXPRequired {0} {1} {2}] Reward not found: {3}", level->RewardID);
        row.Require(level->MaxCatLevel <= lastCatLevel,
                    "[UserXPRequired {0} {1} {2}] Max Cat Level higher than number of cat levels that exist: {3}",
                    level->MaxCatLevel);
        previous = level->UserLevel;
    }
}
