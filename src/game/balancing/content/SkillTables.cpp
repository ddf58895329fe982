/*
 * Maps skill rows and personality-to-skill pairs to their table columns, finds the row for a skill
 * and level, builds its display text and checks both tables. Data01 and Data02 stay as text in the
 * row; the description and the checks each parse them on use, so unreadable text shows as 0 per
 * cent in the one and is reported by the other. Display text starts from a key made of the skill
 * ID, which the localisation manager turns into words. The checks resolve tags against the item
 * types, and pairs against the genes and the skills.
 */
#include "game/balancing/content/SkillTables.h"

#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/table/Validation.h"
#include "lib/text/localisation/LocalisationManager.h"

#include <cmath>

using namespace Balancing;
using Ombrel::Localisation::LocalisationManager;

namespace {

using SkillRules = RowRules<std::string>;

// The result tells Validate whether to go on to the target tag. The && matters: *boost is read
// only once the first rule has found a value.
bool CheckBoost(const SkillData& skill, const SkillRules& row) {
    const auto boost = Strings::ParseFloat(skill.Data02);
    return row.Require(boost.has_value(), "[Skill {0} {1} {2}] Boost value is not a float: {3}", skill.Data02) &&
           row.Require(*boost > 0, "[Skill {0} {1} {2}] Boost amount is <= 0.0: {3}", skill.Data02);
}

// Data01 must be a number and a known item type before its kind is checked. Which kind depends on
// the behaviour: BOOST_TAG needs a vibe tag, and the other behaviour that Validate sends here
// needs a gene tag.
void CheckTargetTag(const SkillData& skill, const std::map<int, ItemTypeBalancingData::RowPtr>& types,
                    const SkillRules& row) {
    const auto tag = Strings::ParseInt(skill.Data01);
    if (!row.Require(tag.has_value(), "[Skill {0} {1} {2}] Tag value is not an int: {3}", skill.Data01) ||
        !row.Require(types.contains(*tag), "[Skill {0} {1} {2}] Target tag ID doesn't exist: {3}", skill.Data01)) {
        // Going on would read an empty optional or make types.at throw.
        return;
    }
    const auto& name = types.at(*tag)->Name;
    if (skill.SkillBehaviour == SkillBehaviour::BOOST_TAG) {
        row.Require(ItemBalancingData::IsItemOfType(*tag, ItemTypeID::VibeTag, types),
                    "[Skill {0} {1} {2}] Target tag isn't a vibe tag: {3} - {4}", skill.Data01, name);
    } else {
        row.Require(ItemBalancingData::IsItemOfType(*tag, ItemTypeID::GeneTag, types),
                    "[Skill {0} {1} {2}] Target tag isn't a gene tag: {3} - {4}", skill.Data01, name);
    }
}

}  // namespace

void SkillData::Describe(Columns& columns) {
    columns.Text("id", ID)
        .Number("level", Level)
        .Enum("skill_type", SkillType)
        .Enum("skill_behaviour", SkillBehaviour)
        .Text("data_01", Data01)
        .Text("data_02", Data02);
}

void SkillData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(EnumValue(SkillType)).Ordinal(ID).Ascending(Level);
}

std::string SkillData::GetNameKey() const {
    return fmt::format("skill.{0}_name", ID);
}

std::string SkillData::GetDescKey() const {
    return fmt::format("skill.{0}_desc", ID);
}

std::string SkillData::GetTranslatedNameText(int skillLevel) const {
    // For level 3 of skill "x" this tries skill.x_3_name, skill.x_2_name and skill.x_1_name, then
    // falls back to skill.x_name. A level below 1 skips straight to the fallback.
    for (int level = skillLevel; level >= 1; --level) {
        if (auto name = LocalisationManager::Instance()->TryTranslate(fmt::format("skill.{0}_{1}_name", ID, level))) {
            return *name;
        }
    }
    return LocalisationManager::Instance()->Translate(GetNameKey());
}

std::string SkillData::GetTranslatedDescText() const {
    return ProcessTextReplacements(LocalisationManager::Instance()->Translate(GetDescKey()));
}

std::string SkillData::ProcessTextReplacements(std::string_view text) const {
    // Rounding down before formatting keeps the text from promising more than the data: "0.256"
    // gives 25, where {:.0f} alone would print 26. Text that is not a number counts as 0.
    const float percent = std::floor(Strings::ParseFloat(Data02).value_or(0.0f) * 100.0f);
    return Strings::Replace(text, "[DATA_02_PERCENT]", fmt::format("{:.0f}", percent));
}

SkillBalancingData::SkillBalancingData() : BalancingTable({"skill", "Skill"}) {}

// Scans the rows in whatever order they come and keeps the highest level that does not exceed the
// wanted one. With levels 1, 3 and 5, asking for 4 returns level 3. The result is null when the ID
// is unknown or its lowest level is above the wanted one, so callers must test it.
SkillBalancingData::RowPtr SkillBalancingData::GetSkillData(std::string_view id, int level) const {
    // Only negative levels become 1; level 0 stays 0 and does not match a row of level 1.
    const int wanted = level < 0 ? 1 : level;
    RowPtr closest;
    for (const auto& skill : Data()) {
        if (skill->Level <= wanted && skill->ID == id && (!closest || skill->Level > closest->Level)) {
            closest = skill;
        }
    }
    if (!closest) {
        Log::Warning(LogID::BALANCING, "Cannot find Skill for {0}, Level {1}", id, wanted);
    } else if (closest->Level != wanted) {
        Log::Warning(LogID::BALANCING, "Cannot find Skill for {0}, Level {1}, using Skill for Level {2} instead", id,
                     wanted, closest->Level);
    }
    return closest;
}

void SkillBalancingData::Validate(Validation& check) const {
    const auto types = check.ByKey<ItemTypeBalancingData>(&ItemTypeData::ID);
    for (const auto& skill : check.Rows(*this)) {
        const SkillRules row = check.Rules(skill->ID);
        switch (skill->SkillBehaviour) {
            case SkillBehaviour::CAT_TAG_BOOSTS_TOTAL_SCORE:
            case SkillBehaviour::BOOST_TAG:
                // The tag is checked only after the boost has passed, so a row with a bad boost
                // reports nothing about its tag.
                if (CheckBoost(*skill, row)) {
                    CheckTargetTag(*skill, types, row);
                }
                break;
            // Only the boost is checked for this behaviour; Data01 is not looked at.
            case SkillBehaviour::BOOST_NEXT_TAG: CheckBoost(*skill, row); break;
            // INVALID ends up here too. A new behaviour needs its own case, or its rows are only
            // logged and not checked.
            default:
                Log::Error(LogID::BALANCING, "Skill behaviour: {0} not being validated",
                           EnumName(skill->SkillBehaviour));
        }
    }
}

void CatSkillAssignmentData::Describe(Columns& columns) {
    columns.Number("personality_id", PersonalityID).Text("skill_id", SkillID);
}

void CatSkillAssignmentData::Order(SortKey& key) const {
    key.Versions(*this).Descending(PersonalityID).Ordinal(SkillID);
}

CatSkillAssignmentBalancingData::CatSkillAssignmentBalancingData()
    : BalancingTable({"cat_skill_assignment", "CatSkillAssignment"}) {}

void CatSkillAssignmentBalancingData::Validate(Validation& check) const {
    // Genes are needed as whole rows because their type is read below; for skills the IDs are
    // enough.
    const auto genes = check.ByKey<GeneBalancingData>(&Balancing::GeneData::ID);
    const auto skills = check.Keys<SkillBalancingData>(&SkillData::ID);
    for (const auto& assignment : check.Rows(*this)) {
        const auto& [version, group] = std::tie(check.ClientVersionText(), check.ABVersion());
        const auto& [personality, skill] = std::tie(assignment->PersonalityID, assignment->SkillID);
        // The gene's type can be read only if the gene exists. The skill check stays outside this
        // branch, so one row can report both a missing gene and a missing skill.
        if (check.Require(genes.contains(personality),
                          "[CatSkillAssignment {0}{1}]: {2}-{3} - Cannot find gene for personality ID", version, group,
                          personality, skill)) {
            const auto& gene = *genes.at(personality);
            check.Require(gene.Type == EnumValue(GeneType::Personality),
                          "[CatSkillAssignment {0}{1}]: {2}-{3} - Gene {4} is not a personality gene", version, group,
                          personality, skill, gene.CatGenePreviewID);
        }
        check.Require(skills.contains(skill), "[CatSkillAssignment {0}{1}]: {2}-{3} - Cannot find skill", version,
                      group, personality, skill);
    }
}
