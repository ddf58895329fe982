#pragma once

#include "lib/core/pooling/ObjectPoolScope.h"

namespace Ombrel::Core::GameObjectPool {

/// Keeps a pool scope pushed for as long as it is enabled.
class ObjectPoolScopeHandler : public Component {
public:
    static void Describe(Type<ObjectPoolScopeHandler>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_scopeID = GenericScopeID;
    std::shared_ptr<ObjectPoolPrewarmerProfile> m_profile;
    bool m_autoPrewarm = false;
    unsigned m_targetPrewarmRateLimitFPS = 0;
};

}  // namespace Ombrel::Core::GameObjectPool
