/*
 * Pairs a skill level with its balancing row, looked up once at construction.
 */
#include "game/model/cats/CatSkillData.h"

#include "game/balancing/BalancingData.h"
#include "game/balancing/content/SkillTables.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ValueOr;

CatSkillData::CatSkillData(int skillLevel, std::string_view skillID)
    : m_skillLevel(skillLevel),
      m_skillData(BalancingData::InUse().Get<SkillBalancingData>().GetSkillData(skillID, std::max(skillLevel, 1))) {}

// `m_skillLevel` must stay declared before `m_skillData`, whose lookup reads it. A missing level
// is kept as 0 but takes the row of level 1.
CatSkillData::CatSkillData(const Json& skill)
    : m_skillLevel(ValueOr(skill, "skill_level", 0)),
      m_skillData(BalancingData::InUse().Get<SkillBalancingData>().GetSkillData(ValueOr(skill, "skill_id", ""),
                                                                                std::max(m_skillLevel, 1))) {}

// Empty without a row, since the requested id is not kept.
std::string CatSkillData::SkillID() const {
    return m_skillData ? m_skillData->ID : "";
}
