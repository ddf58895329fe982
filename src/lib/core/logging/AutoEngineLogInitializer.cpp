/*
 * Gives log categories the settings authored in assets. The initializer asks the `ConfigManager`
 * for the collection and passes its configs to `Log`, which makes or updates a console logger for
 * the named category.
 */
#include "lib/core/logging/AutoEngineLogInitializer.h"

#include "engine/assets/Type.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/logging/EngineLogger.h"
#include "lib/core/logging/Log.h"

namespace Ombrel::Core::Logging {

VELMORA_TYPE(LogConfigCollectionSO)
VELMORA_TYPE(AutoEngineLogInitializer)

void EngineLogConfig::Describe(Type<EngineLogConfig>& type) {
    // `placeHolder` is not described here, so a config that leaves it at false counts as authored
    // and can take over a logger made in code.
    type.Required("categoryName", &EngineLogConfig::categoryName)
        .Optional("includeTimestamp", &EngineLogConfig::includeTimestamp)
        .Optional("enabledLogLevels", &EngineLogConfig::enabledLogLevels);
}

void LogConfigCollectionSO::Describe(Type<LogConfigCollectionSO>& type) {
    type.Optional("allConfigs", &LogConfigCollectionSO::allConfigs);
}

void AutoEngineLogInitializer::OnCreate() {
    const auto collection = ConfigManager::Instance()->GetConfig<LogConfigCollectionSO>();
    // With no collection listed, categories keep the defaults given in code.
    if (!collection) return;
    for (const auto& config : collection->allConfigs) Log::CreateOrGetCategoryWithLogger<EngineLogger>(config);
}

}  // namespace Ombrel::Core::Logging
