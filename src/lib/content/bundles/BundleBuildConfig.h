#pragma once

#include "engine/assets/Assets.h"
#include "lib/content/bundles/BundleCatalogue.h"

namespace Ombrel::AssetBundles {

/// Which baked files go in which bundle, and how each bundle reaches the device.
class BundleBuildConfig : public Asset {
public:
    static constexpr std::string_view RESOURCES_PATH = "config/Bundles";

    struct Bundle : AssetBundleInfo {
        static void Describe(Type<Bundle>& type);

        /// How the paths of its files begin.
        std::vector<std::string> Contents;
        std::vector<std::string> Dependencies;
    };

    static void Describe(Type<BundleBuildConfig>& type);
    /// Never null.
    static BundleBuildConfig* GetOrCreateSettings();

    /// The first bundle that takes this baked path or asset name; empty for what stays loose in the app.
    std::string BundleOf(std::string_view path) const;

    int AppID = 0;
    /// The version of the content, by which remote configuration and the content server know it.
    int PayloadID = 0;
    /// How the paths begin of files that no bundle may take.
    std::vector<std::string> BuiltIn;
    std::vector<Bundle> Bundles;
};

}  // namespace Ombrel::AssetBundles
