#include "lib/content/bundles/BundleBuildConfig.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "lib/core/config/ConfigList.h"

namespace Ombrel::AssetBundles {

VELMORA_TYPE(BundleBuildConfig)

void BundleBuildConfig::Bundle::Describe(Type<Bundle>& type) {
    type.Required("name", &Bundle::AssetBundleName)
        .Required("contents", &Bundle::Contents)
        .Optional("dependencies", &Bundle::Dependencies)
        .Optional("distribution", &Bundle::DistributionMethod)
        .Optional("loadInMemory", &Bundle::LoadInMemory);
}

void BundleBuildConfig::Describe(Type<BundleBuildConfig>& type) {
    type.Optional("appID", &BundleBuildConfig::AppID)
        .Required("payloadID", &BundleBuildConfig::PayloadID)
        .Optional("builtIn", &BundleBuildConfig::BuiltIn)
        .Required("bundles", &BundleBuildConfig::Bundles);
}

BundleBuildConfig* BundleBuildConfig::GetOrCreateSettings() {
    static Resettable<std::shared_ptr<BundleBuildConfig>> instance;
    return Core::LoadConfigOnce(*instance, RESOURCES_PATH);
}

std::string BundleBuildConfig::BundleOf(std::string_view path) const {
    const auto begins = [path](const std::string& start) { return path.starts_with(start); };
    if (std::ranges::any_of(BuiltIn, begins)) return {};
    for (const auto& bundle : Bundles) {
        if (std::ranges::any_of(bundle.Contents, begins)) return bundle.AssetBundleName;
    }
    return {};
}

}  // namespace Ombrel::AssetBundles
