#pragma once

#include "lib/core/pooling/ObjectPoolManager.h"

/// How widgets come by their child objects: from the object pool, or, in a scene that has none, by cloning.
namespace Ombrel::UI::Pooled {

using Core::GameObjectPool::ObjectPoolManager;
using Core::GameObjectPool::Poolable;

/// Active, under `parent` and named like its source. False, with an error in the log, when the source's pool scope is
/// not pushed.
template <class T>
Handle<T> Spawn(const Handle<T>& source, Handle<SceneObject> parent) {
    if (ObjectPoolManager::Exists()) {
        const Handle<T> instance = ObjectPoolManager::Instance()->SpawnPoolable(source, parent);
        if (instance) instance->Object().SetName(source->Object().Name());
        return instance;
    }
    const Handle<T> clone = Instantiate(source, parent);
    clone->OnSpawn();
    clone->Object().SetActive(true);
    return clone;
}

/// Does nothing for a false handle, or for an instance that is already going down with its parent.
inline void Despawn(const Handle<Poolable>& instance) {
    if (!instance || instance->Object().IsBeingDestroyed()) return;
    if (ObjectPoolManager::Exists()) return ObjectPoolManager::Instance()->DespawnPoolable(instance);
    instance->Object().DestroyImmediate();
}

}  // namespace Ombrel::UI::Pooled
