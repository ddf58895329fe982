/*
 * Keeps the list of active scopes and routes spawns and despawns to them by ID; the scopes do the
 * pooling. Pushes and pops of an ID are counted, and the pop that reaches zero disposes the scope.
 * The generic scope is pushed on creation, so the default ID works without a push by the caller.
 * Late updates run while delayed despawns wait: `DespawnDelayed` turns them on, and `OnLateUpdate`
 * turns them off again.
 */
#include "lib/core/pooling/ObjectPoolManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/core/logging/LogID.h"
#include "lib/core/pooling/ObjectPoolPrewarmerProfile.h"

namespace Ombrel::Core::GameObjectPool {

using LogID::GAME_OBJECT_POOL;

VELMORA_TYPE(ObjectPoolManager)

void ObjectPoolManager::Describe(Type<ObjectPoolManager>& type) {
    // With the class's defaults nothing is prewarmed. A rate of 0 sets no limit, so prewarming
    // then runs without spreading over frames.
    type.Optional("genericScopePrewarmerProfile", &ObjectPoolManager::m_genericScopePrewarmerProfile)
        .Optional("autoPrewarm", &ObjectPoolManager::m_autoPrewarm)
        .Optional("targetPrewarmRateLimitFPS", &ObjectPoolManager::m_targetPrewarmRateLimitFPS);
}

std::shared_ptr<ObjectPoolScope> ObjectPoolManager::PushScope(int scopeID,
                                                              std::shared_ptr<ObjectPoolPrewarmerProfile> profile) {
    auto scope = GetPoolScope(scopeID);
    if (scope) {
        ++scope->m_scopeCounter;
        // Pushing again with no profile, or with the scope's own, passes without a warning.
        if (const auto& own = scope->m_prewarmerProfile; profile && profile != own) {
            Log::Warning(GAME_OBJECT_POOL,
                         "Another prewarmer profile ({1}) is already assigned for scope '{0}'. Ignoring profile ({2}).",
                         scopeID, own ? own->AssetName() : "", profile->AssetName());
        }
    } else {
        // A profile records a single active scope, so one that another scope still holds is
        // dropped and the new scope is made without it.
        if (profile && profile->ActiveScopeID != InvalidScopeID) {
            Log::Error(GAME_OBJECT_POOL,
                       "Prewarmer profile ({1}) is already assigned for scope '{0}'. Ignoring profile!",
                       profile->ActiveScopeID, profile->AssetName());
            profile = nullptr;
        }
        scope = m_activeObjectPoolScopes.emplace_back(std::make_shared<ObjectPoolScope>(scopeID, profile, &Object()));
    }
    Log::Verbose(GAME_OBJECT_POOL, "Scope pushed: {0} - count: {1}", scopeID, scope->ScopeCounter());
    return scope;
}

void ObjectPoolManager::PopScope(int scopeID) {
    const auto scope = GetPoolScope(scopeID);
    if (!scope) {
        Log::Error(GAME_OBJECT_POOL, "Unable to pop GameObjectPool scope {0}! It is not active!", scopeID);
        return;
    }
    // `scope` is a shared pointer of its own, so the scope outlives its removal from the list and
    // can still be logged below.
    if (--scope->m_scopeCounter == 0) {
        scope->DisposeScope();
        ListUtils::FastErase(m_activeObjectPoolScopes, scope);
    }
    Log::Verbose(GAME_OBJECT_POOL, "Scope popped: {0} - count: {1}", scopeID, scope->ScopeCounter());
}

std::shared_ptr<ObjectPoolScope> ObjectPoolManager::GetPoolScope(int scopeID) const {
    const auto scope = std::ranges::find(m_activeObjectPoolScopes, scopeID, &ObjectPoolScope::ScopeID);
    return scope == m_activeObjectPoolScopes.end() ? nullptr : *scope;
}

// A `Poolable` carries its scope's ID, so the caller need not remember it.
void ObjectPoolManager::DespawnPoolable(Handle<Poolable> instance) {
    Despawn(instance->Object(), PoolAs::Poolable, instance->PoolScopeID());
}

void ObjectPoolManager::DespawnPoolableDelayed(Handle<Poolable> instance, float delay, bool independentTime) {
    DespawnDelayed(instance->Object(), PoolAs::Poolable, instance->PoolScopeID(), delay, independentTime);
}

void ObjectPoolManager::OnCreate() {
    BaseSingleton::OnCreate();
    const auto generic = PushScope(GenericScopeID, m_genericScopePrewarmerProfile);
    if (m_autoPrewarm) StartRoutine(generic->PrewarmPool(m_targetPrewarmRateLimitFPS));
    // It needs its frame only while despawns are waiting.
    SetEnabled(false);
}

void ObjectPoolManager::OnLateUpdate() {
    // Despawn hooks may push or pop scopes, which would disturb a loop over the list itself. The
    // copy also keeps a scope alive if its own tick pops it.
    for (const auto& scope : std::vector(m_activeObjectPoolScopes))
        scope->DespawnDelayTick(Clock::Time(), Clock::UnscaledTime());
    // Checked after the ticks, since a hook may have queued another delayed despawn.
    SetEnabled(std::ranges::any_of(m_activeObjectPoolScopes,
                                   [](const auto& scope) { return !scope->m_delayedDespawnList.empty(); }));
}

void ObjectPoolManager::OnDestroy() {
    BaseSingleton::OnDestroy();
    // The list is emptied first, so a despawn made during disposal finds no scope and destroys its
    // instance.
    for (const auto& scope : std::exchange(m_activeObjectPoolScopes, {})) {
        // However many pushes are still open, zero is what tells a running prewarm to stop.
        scope->m_scopeCounter = 0;
        scope->DisposeScope();
    }
}

Handle<SceneObject> ObjectPoolManager::Spawn(SceneObject& prefab, PoolAs kind, int scopeID, const Placement& placement,
                                             bool setActive) {
    if (const auto scope = GetPoolScope(scopeID)) return scope->Spawn(prefab, kind, placement, setActive);
    Log::Error(GAME_OBJECT_POOL, "Unable to spawn prefab! Scope {0} is not active!", scopeID);
    return nullptr;
}

void ObjectPoolManager::Despawn(SceneObject& instance, PoolAs kind, int scopeID) {
    if (const auto scope = GetPoolScope(scopeID)) {
        scope->Despawn(instance, kind);
        return;
    }
    Log::Error(GAME_OBJECT_POOL, "Despawning to invalid scope {0}! Destroying instance instead.", scopeID);
    instance.Destroy();
}

void ObjectPoolManager::DespawnDelayed(SceneObject& instance, PoolAs kind, int scopeID, float delay,
                                       bool independentTime) {
    if (const auto scope = GetPoolScope(scopeID)) {
        scope->DespawnDelayed(instance, kind, delay, independentTime);
        SetEnabled(true);
        return;
    }
    Log::Error(GAME_OBJECT_POOL,
               "Delayed despawning to invalid scope {0}! Destroying instance instead. Ignoring delay!", scopeID);
    instance.Destroy();
}

}  // namespace Ombrel::Core::GameObjectPool
