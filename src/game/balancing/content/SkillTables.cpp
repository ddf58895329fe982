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

bool CheckBoost(const SkillData& skill, const RowCheck& row) {
    const auto boost = Strings::ParseFloat(skill.Data02);
    return row.Require(boost.has_value(), "Boost value is not a float: {}", skill.Data02) &&
           row.Require(*boost > 0, "Boost amount is <= 0.0: {}", skill.Data02);
}

void CheckTargetTag(const SkillData& skill, const std::map<int, ItemTypeBalancingData::RowPtr>& types,
                    const RowCheck& row) {
    const bool wantsVibe = skill.SkillBehaviour == SkillBehaviour::BOOST_TAG;
    const auto tag = Strings::ParseInt(skill.Data01);
    if (row.Require(tag.has_value(), "Tag value is not an int: {}", skill.Data01) &&
        row.Require(types.contains(*tag), "Target tag ID doesn't exist: {}", skill.Data01)) {
        row.Require(ItemBalancingData::IsItemOfType(*tag, wantsVibe ? ItemTypeID::VibeTag : ItemTypeID::GeneTag, types),
                    "Target tag isn't a {} tag: {} - {}", wantsVibe ? "vibe" : "gene", skill.Data01,
                    types.at(*tag)->Name);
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
    const float percent = std::floor(Strings::ParseFloat(Data02).value_or(0.0f) * 100.0f);
    return Strings::Replace(text, "[DATA_02_PERCENT]", fmt::format("{:.0f}", percent));
}

SkillBalancingData::SkillBalancingData() : BalancingTable({"skill", "Skill"}) {}

SkillBalancingData::RowPtr SkillBalancingData::GetSkillData(std::string_view id, int level) const {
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
        const RowCheck row = check.Row("Skill", skill->ID);
        switch (skill->SkillBehaviour) {
            case SkillBehaviour::CAT_TAG_BOOSTS_TOTAL_SCORE:
            case SkillBehaviour::BOOST_TAG:
                if (CheckBoost(*skill, row)) {
                    CheckTargetTag(*skill, types, row);
                }
                break;
            case SkillBehaviour::BOOST_NEXT_TAG: CheckBoost(*skill, row); break;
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
    const auto genes = check.ByKey<GeneBalancingData>(&Balancing::GeneData::ID);
    const auto skills = check.Keys<SkillBalancingData>(&SkillData::ID);
    for (const auto& assignment : check.Rows(*this)) {
        const RowCheck row = check.Headed("[CatSkillAssignment {}{}]: {}-{} -", check.ClientVersion().ToString(),
                                          check.ABVersion(), assignment->PersonalityID, assignment->SkillID);
        if (row.Require(genes.contains(assignment->PersonalityID), "Cannot find gene for personality ID")) {
            const auto& gene = *genes.at(assignment->PersonalityID);
            row.Require(gene.Type == EnumValue(GeneType::Personality), "Gene {} is not a personality gene",
                        gene.CatGenePreviewID);
        }
        row.Require(skills.contains(assignment->SkillID), "Cannot find skill");
    }
}
