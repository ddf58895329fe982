/*
 * Ties a pool scope to the component's enabled time: enabling pushes it, disabling pops it by the
 * same id. With auto-prewarm on and a profile set, the pushed scope's prewarm runs as a routine of
 * this component.
 */
#include "lib/core/pooling/ObjectPoolScopeHandler.h"

#include "engine/assets/Type.h"
#include "lib/core/pooling/ObjectPoolManager.h"
#include "lib/core/pooling/ObjectPoolPrewarmerProfile.h"

namespace Ombrel::Core::GameObjectPool {

VELMORA_TYPE(ObjectPoolScopeHandler)

void ObjectPoolScopeHandler::Describe(Type<ObjectPoolScopeHandler>& type) {
    type.Optional("scopeID", &ObjectPoolScopeHandler::m_scopeID)
        .Optional("profile", &ObjectPoolScopeHandler::m_profile)
        .Optional("autoPrewarm", &ObjectPoolScopeHandler::m_autoPrewarm)
        .Optional("targetPrewarmRateLimitFPS", &ObjectPoolScopeHandler::m_targetPrewarmRateLimitFPS);
}

// The push comes first because it returns the scope whose pools are then filled.
void ObjectPoolScopeHandler::OnEnable() {
    const auto scope = ObjectPoolManager::Instance()->PushScope(m_scopeID, m_profile);
    if (m_autoPrewarm && m_profile) StartRoutine(scope->PrewarmPool(m_targetPrewarmRateLimitFPS));
}

void ObjectPoolScopeHandler::OnDisable() {
    if (ObjectPoolManager::Exists()) ObjectPoolManager::Instance()->PopScope(m_scopeID);
}

}  // namespace Ombrel::Core::GameObjectPool
