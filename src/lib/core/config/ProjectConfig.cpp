/*
 * Binds the project's settings to the keys of a data asset, keeps one shared instance of them, and
 * looks up the further assets they list by class.
 */
#include "lib/core/config/ProjectConfig.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"

namespace Ombrel::Core {

VELMORA_TYPE(ProjectConfig)

void ProjectConfig::Describe(Type<ProjectConfig>& type) {
    type.Optional("appName", &ProjectConfig::appName)
        .Optional("appShortName", &ProjectConfig::appShortName)
        .Optional("buildNumber", &ProjectConfig::buildNumber)
        .Optional("buildTime", &ProjectConfig::buildTime)
        .Optional("buildBundleIdentifier", &ProjectConfig::buildBundleIdentifier)
        .Optional("buildVersion", &ProjectConfig::buildVersion)
        .Optional("buildVersionCode", &ProjectConfig::buildVersionCode)
        .Optional("iTunesApplicationIdentifier", &ProjectConfig::iTunesApplicationIdentifier)
        .Optional("googlePlayProjectIdentifier", &ProjectConfig::googlePlayProjectIdentifier)
        .Optional("configs", &ProjectConfig::configs);
}

ProjectConfig* ProjectConfig::Instance() {
    static Resettable<std::shared_ptr<ProjectConfig>> instance;
    // The first call loads the asset and later ones reuse it. If it is missing or of another
    // class, an empty config is kept instead, so the result is never null.
    return LoadConfigOnce(*instance, ASSET_NAME);
}

std::shared_ptr<Asset> ProjectConfig::GetConfig(const std::type_info& type) const {
    for (const auto& config : configs) {
        if (!config) continue;
        // Compares the exact class: an asset derived from the wanted type does not match, unlike
        // in FindConfig. Of two with the same class, the first wins.
        if (const Asset& asset = *config; typeid(asset) == type) return config;
    }
    return nullptr;
}

}  // namespace Ombrel::Core
