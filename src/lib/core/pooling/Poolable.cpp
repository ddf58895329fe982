/*
 * Describes the poolable's one optional field; when left out, it stays at GenericScopeID.
 */
#include "lib/core/pooling/Poolable.h"

#include "engine/assets/Type.h"

namespace Ombrel::Core::GameObjectPool {

VELMORA_TYPE(Poolable)

void Poolable::Describe(Type<Poolable>& type) {
    type.Optional("poolScopeID", &Poolable::m_poolScopeID);
}

}  // namespace Ombrel::Core::GameObjectPool
