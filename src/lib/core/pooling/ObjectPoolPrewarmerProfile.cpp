/*
 * Maps the fields of a prewarm profile to its members. An entry needs both its source and its
 * count, while each of the three lists may be left out.
 */
#include "lib/core/pooling/ObjectPoolPrewarmerProfile.h"

#include "engine/assets/Type.h"

namespace Ombrel::Core::GameObjectPool {

VELMORA_TYPE(ObjectPoolPrewarmerProfile)

void ObjectPoolPrewarmerProfile::PrewarmData::Describe(Type<PrewarmData>& type) {
    type.Required("source", &PrewarmData::Prefab).Required("count", &PrewarmData::Count);
}

void ObjectPoolPrewarmerProfile::Describe(Type<ObjectPoolPrewarmerProfile>& type) {
    type.Optional("poolables", &ObjectPoolPrewarmerProfile::m_poolablePrewarmData)
        .Optional("components", &ObjectPoolPrewarmerProfile::m_componentPrewarmData)
        .Optional("sceneObjects", &ObjectPoolPrewarmerProfile::m_gameObjectPrewarmData);
}

}  // namespace Ombrel::Core::GameObjectPool
