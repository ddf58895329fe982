#pragma once

#include "engine/assets/Assets.h"
#include "lib/core/pooling/Poolable.h"

namespace Ombrel::Core::GameObjectPool {

/// How many free instances of each source a scope should hold before they are first needed. Sources with a `Poolable`
/// are made first, then those whose component is spawned, then plain objects, each list in its order.
class ObjectPoolPrewarmerProfile : public Asset {
public:
    struct PrewarmData {
        static void Describe(Type<PrewarmData>& type);

        Handle<SceneObject> Prefab;
        unsigned Count = 0;
    };

    static void Describe(Type<ObjectPoolPrewarmerProfile>& type);

    std::vector<PrewarmData> m_poolablePrewarmData;
    std::vector<PrewarmData> m_componentPrewarmData;
    std::vector<PrewarmData> m_gameObjectPrewarmData;
    /// A profile serves one scope at a time.
    int ActiveScopeID = InvalidScopeID;
};

}  // namespace Ombrel::Core::GameObjectPool
