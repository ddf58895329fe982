/*
 * Serves skill icons by skill id from a map that `Describe` registers as a required field, and
 * gives null for an id not in it.
 */
#include "game/model/cats/CatSkillManager.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"

VELMORA_TYPE(CatSkillManager)

void CatSkillManager::Describe(Type<CatSkillManager>& type) {
    type.Required("sprites", &CatSkillManager::m_catSkillSprites);
}

std::shared_ptr<Sprite> CatSkillManager::GetCatSkillSprite(const std::string& skillID) const {
    const auto sprite = m_catSkillSprites.find(skillID);
    return sprite == m_catSkillSprites.end() ? nullptr : sprite->second;
}
