#include "lib/core/config/ConfigManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"

namespace Ombrel::Core {

VELMORA_TYPE(ConfigManager)

void ConfigManager::Describe(Type<ConfigManager>& type) {
    type.Optional("allConfigs", &ConfigManager::m_allConfigs);
}

ConfigManager* ConfigManager::Instance() {
    static Resettable<std::shared_ptr<ConfigManager>> instance;
    return LoadConfigOnce(*instance, ASSET_NAME);
}

void ConfigManager::SetConfig(std::shared_ptr<Asset> newConfig) {
    // None has no class to replace: it only sweeps out the empty entries, and is not itself kept.
    const Asset* added = newConfig.get();
    const auto sameClass = [&](const Asset& config) { return added && typeid(config) == typeid(*added); };
    std::erase_if(m_allConfigs, [&](const auto& config) { return !config || sameClass(*config); });
    if (newConfig) {
        m_allConfigs.push_back(std::move(newConfig));
    }
}

}  // namespace Ombrel::Core
