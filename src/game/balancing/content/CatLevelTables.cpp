/*
 * Defines what a cat needs to gain levels, how ratings map to tag quality, and the list of cat
 * types. Lookups return the first row whose key equals the argument. The level table carries the
 * real rules: its Validate walks the rows once, remembering the last level and the last level of
 * each skill type, and compares each row with what came before. That walk needs the rows in rising
 * level order, which is the order the row type asks for.
 */
#include "game/balancing/content/CatLevelTables.h"

#include "game/balancing/table/Validation.h"

using namespace Balancing;

void CatXPRequiredData::Describe(Columns& columns) {
    columns.Number("cat_level", CatLevel)
        .Number("xp_required", XpRequired)
        .Number("sc_required", SCRequired)
        .Enum("skill_type_unlocked", SkillTypeUnlocked)
        .Number("skill_level_unlocked", SkillLevelUnlocked);
}

void CatXPRequiredData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(CatLevel);
}

CatXPRequiredBalancingData::CatXPRequiredBalancingData() : BalancingTable({"cat_xp_required", "CatXPRequired"}) {}

CatXPRequiredBalancingData::RowPtr CatXPRequiredBalancingData::GetDataForLevel(int level) const {
    return FindFirst(&CatXPRequiredData::CatLevel, level);
}

void CatXPRequiredBalancingData::Validate(Validation& check) const {
    // Starting from 0 makes 1 the only valid first level. The 64-bit type keeps the + 1 below from
    // overflowing, whatever int a row holds.
    int64_t previousLevel = 0;
    std::map<SkillTypes, int64_t> skillLevels;
    for (int index = 0; const auto& level : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        row.Require(level->CatLevel == previousLevel + 1,
                    "[CatXPRequired {0} {1} {2}] Levels don't start at 1 and include every level");
        // Level 1 is exempt because there is no level below to climb from. Above it, either cost
        // alone is enough, and the default of -1 counts as no cost.
        row.Require(level->CatLevel == 1 || level->XpRequired > 0 || level->SCRequired > 0,
                    "[CatXPRequired {0} {1} {2}] Every level above 1 must have a positive amount of XP required or SC "
                    "required");
        // Takes the row's own level, not the expected one, so 1, 2, 4, 5 fails at 4 but not again
        // at 5. A repeated level fails too.
        previousLevel = level->CatLevel;

        const SkillTypes type = level->SkillTypeUnlocked;
        const int unlocked = level->SkillLevelUnlocked;
        // A type not seen yet reads as 0 from the map, so its first unlock must be level 1.
        // Passive and active count apart: passive 1, active 1, passive 2 is valid.
        if (type == SkillTypes::PASSIVE) {
            row.Require(unlocked == skillLevels[type] + 1,
                        "[CatXPRequired {0} {1} {2}] Passive skill levels must increase by 1 each time. Going from {3} "
                        "to {4}",
                        skillLevels[type], unlocked);
            // Stored only after the check, since both the comparison and the message need the
            // earlier level.
            skillLevels[type] = unlocked;
        } else if (type == SkillTypes::ACTIVE) {
            row.Require(unlocked == skillLevels[type] + 1,
                        "[CatXPRequired {0} {1} {2}] Active skill levels must increase by 1 each time. Going from {3} "
                        "to {4}",
                        skillLevels[type], unlocked);
            skillLevels[type] = unlocked;
        } else if (type == CatXPRequiredData::NoSkill) {
            row.Require(
                unlocked == -1,
                "[CatXPRequired {0} {1} {2}] Skill level unlocked should be -1 when skill type unlocked is -1: {3}",
                unlocked);
        } else {
            // The enum value comes from data and can lie outside the handled cases, so whatever is
            // left over fails here with its number.
            row.Require(false, "[CatXPRequired {0} {1} {2}] Skill type unlocked must be active, passive, or -1: {3}",
                        EnumValue(type));
        }
    }
}

void CatRatingData::Describe(Columns& columns) {
    columns.Number("rating", Rating)
        .Number("starting_total_tag_quality", StartingTotalTagQuality)
        .Number("final_total_tag_quality", FinalTotalTagQuality)
        .Number("total_levels", TotalLevels);
}

// The highest rating comes first, unlike the rising order of levels and types.
void CatRatingData::Order(SortKey& key) const {
    key.Versions(*this).Descending(Rating);
}

CatRatingBalancingData::CatRatingBalancingData() : BalancingTable({"cat_rating", "CatRating"}) {}

CatRatingBalancingData::RowPtr CatRatingBalancingData::GetRatingData(int rating) const {
    return FindFirst(&CatRatingData::Rating, rating);
}

void CatTypeData::Describe(Columns& columns) {
    columns.Number("id", ID).Text("name", Name);
}

void CatTypeData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

CatTypeBalancingData::CatTypeBalancingData() : BalancingTable({"cat_type", "CatTypes", ABTesting::No}) {}
