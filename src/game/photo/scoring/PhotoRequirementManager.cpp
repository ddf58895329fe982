#include "game/photo/scoring/PhotoRequirementManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"

VELMORA_TYPE(PhotoRequirementManager)

void PhotoRequirementManager::OnCreate() {
    GameContext::Instance()->PhotoRequirementManager = this;
}

PhotoRequirementManager::RequirementPtr PhotoRequirementManager::ActiveRequirement() {
    const auto& manager = GameContext::Instance()->PhotoRequirementManager;
    return manager && !manager->m_requirements.empty() ? manager->m_requirements.front() : nullptr;
}
