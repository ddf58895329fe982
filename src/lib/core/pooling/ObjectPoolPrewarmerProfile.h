#pragma once

#include "engine/assets/Assets.h"
#include "lib/core/pooling/Poolable.h"

namespace Ombrel::Core::GameObjectPool {

/// How many free instances of each source a scope should hold before they are first needed, in the order of making.
class ObjectPoolPrewarmerProfile : public Asset {
public:
    struct PrewarmData {
        static void Describe(Type<PrewarmData>& type);

        Handle<SceneObject> Prefab;
        unsigned Count = 0;
    };

    static void Describe(Type<ObjectPoolPrewarmerProfile>& type);

    std::vector<PrewarmData> entries;
    /// A profile serves one scope at a time.
    int ActiveScopeID = InvalidScopeID;
};

}  // namespace Ombrel::Core::GameObjectPool
