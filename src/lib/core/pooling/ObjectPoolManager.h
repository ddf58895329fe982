#pragma once

#include "lib/core/Singleton.h"
#include "lib/core/pooling/ObjectPoolScope.h"

namespace Ombrel::Core::GameObjectPool {

/// Reuses scene objects instead of creating and destroying them. A screen pushes its scope when it opens and pops it
/// when it closes; the last pop destroys what the scope still holds. Despawn an instance to the scope that it came
/// from, and don't rename one that is not a `Poolable`.
///
///     const auto cell = ObjectPoolManager::Instance()->SpawnPoolable(m_cellPrefab, m_content);
class ObjectPoolManager : public SceneSingleton<ObjectPoolManager> {
public:
    static void Describe(Type<ObjectPoolManager>& type);

    /// The profile counts only at the push that creates the scope.
    std::shared_ptr<ObjectPoolScope> PushScope(int scopeID,
                                               std::shared_ptr<ObjectPoolPrewarmerProfile> profile = nullptr);
    void PopScope(int scopeID);
    /// Null unless it is pushed.
    std::shared_ptr<ObjectPoolScope> GetPoolScope(int scopeID) const;

    /// `T` is `SceneObject` or a component. False, with an error in the log, when the scope is not pushed.
    template <class T>
    Handle<T> SpawnGeneric(const Handle<T>& prefab, const Placement& placement, bool setActive = true,
                           int scopeID = GenericScopeID) {
        return Counterpart<T>(Spawn(ObjectOf(*prefab), PoolAs::Generic, scopeID, placement, setActive));
    }

    template <std::derived_from<Poolable> T>
    Handle<T> SpawnPoolable(const Handle<T>& prefab, const Placement& placement, bool setActive = true) {
        return Counterpart<T>(Spawn(prefab->Object(), PoolAs::Poolable, prefab->PoolScopeID(), placement, setActive));
    }

    /// Without its scope, an instance is destroyed.
    template <class T>
    void DespawnGeneric(const Handle<T>& instance, int scopeID = GenericScopeID) {
        Despawn(ObjectOf(*instance), PoolAs::Generic, scopeID);
    }
    void DespawnPoolable(Handle<Poolable> instance);

    /// In game time, or with `independentTime` in unscaled time.
    template <class T>
    void DespawnGenericDelayed(const Handle<T>& instance, float delay, bool independentTime = false,
                               int scopeID = GenericScopeID) {
        DespawnDelayed(ObjectOf(*instance), PoolAs::Generic, scopeID, delay, independentTime);
    }
    void DespawnPoolableDelayed(Handle<Poolable> instance, float delay, bool independentTime = false);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    static SceneObject& ObjectOf(SceneObject& object) { return object; }
    static SceneObject& ObjectOf(const Component& component) { return component.Object(); }

    template <class T>
    static Handle<T> Counterpart(const Handle<SceneObject>& instance) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return instance;
        } else {
            return instance ? instance->GetComponent<T>() : nullptr;
        }
    }

    Handle<SceneObject> Spawn(SceneObject& prefab, PoolAs kind, int scopeID, const Placement& placement,
                              bool setActive);
    void Despawn(SceneObject& instance, PoolAs kind, int scopeID);
    void DespawnDelayed(SceneObject& instance, PoolAs kind, int scopeID, float delay, bool independentTime);

    std::shared_ptr<ObjectPoolPrewarmerProfile> m_genericScopePrewarmerProfile;
    bool m_autoPrewarm = false;
    unsigned m_targetPrewarmRateLimitFPS = 0;
    std::vector<std::shared_ptr<ObjectPoolScope>> m_activeObjectPoolScopes;
};

}  // namespace Ombrel::Core::GameObjectPool
