#pragma once

#include "engine/assets/Assets.h"
#include "lib/core/Singleton.h"
#include "lib/core/logging/ILogger.h"

namespace Ombrel::Core::Logging {

/// The authored settings of log categories, listed in the `ConfigManager`.
struct LogConfigCollectionSO : Asset {
    static void Describe(Type<LogConfigCollectionSO>& type);

    std::vector<EngineLogConfig> allConfigs;
};

/// Applies the authored log settings, before any singleton of its scene has logged.
class AutoEngineLogInitializer : public Component {
public:
    int ExecutionOrder() const override { return ASingleton::Order - 1; }

protected:
    void OnCreate() override;
};

}  // namespace Ombrel::Core::Logging
