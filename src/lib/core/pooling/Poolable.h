#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::Core::GameObjectPool {

inline constexpr int InvalidScopeID = -2;
/// The manager's own scope, which is never popped.
inline constexpr int GenericScopeID = -1;

/// The base of pooled components that want to know when they are handed out and taken back. The source object says
/// which scope its instances belong to.
class Poolable : public Component {
public:
    static void Describe(Type<Poolable>& type);

    int PoolScopeID() const { return m_poolScopeID; }

    /// Before the instance is activated.
    virtual void OnSpawn() {}
    /// After the instance is deactivated.
    virtual void OnDespawn() {}

private:
    friend class ObjectPoolScope;

    int m_poolScopeID = GenericScopeID;
    int m_prefabInstanceID = -1;
};

}  // namespace Ombrel::Core::GameObjectPool
