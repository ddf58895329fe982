#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Enum.h"

// What a bundle build says about itself. The definition leads to the manager bundle, which holds the catalogue, which
// leads to the manifest.
namespace Ombrel::AssetBundles {

inline constexpr auto ASSET_BUNDLE_OUTPUT_PATH = "AssetBundles";
inline constexpr auto ASSET_BUNDLE_MANAGER_DEFINITION_NAME = "assetbundlemanager-def";
inline constexpr auto ASSET_BUNDLE_MANAGER_BUNDLE_NAME = "assetbundlemanager";
inline constexpr auto ASSET_BUNDLE_MANAGER_ASSET_NAME = "AssetBundleManager";
inline constexpr auto MANIFEST_ASSET_NAME = "AssetBundleManifest";
/// Also the name of the bundle that holds the manifest.
inline constexpr auto PLATFORM_NAME = "android";

enum class BundleDistributionMethod {
    None = 0,
    /// A copy comes with the app.
    Embedded = 1,
    /// The server may have a newer one.
    Remote = 2,
    /// The app store delivers it, at one of the three times below.
    AssetPack = 4,
    InstallTime = 8,
    FastFollow = 16,
    OnDemand = 32,
};
VELMORA_ENUM(BundleDistributionMethod, None, Embedded, Remote, AssetPack, InstallTime, FastFollow, OnDemand)
VELMORA_FLAGS(BundleDistributionMethod)

struct AssetBundleInfo {
    std::string AssetBundleName;
    BundleDistributionMethod DistributionMethod = BundleDistributionMethod::Embedded;
    /// A local copy is read whole on a worker thread, instead of being opened from its file.
    bool LoadInMemory = false;
    uint32_t CRC = 0;
};

struct BundleCatalogue {
    static std::optional<BundleCatalogue> FromJson(std::string_view text);
    std::string ToJson() const;
    const AssetBundleInfo* Find(std::string_view name) const;

    std::string ManifestHash;
    uint32_t ManifestCRC = 0;
    std::vector<AssetBundleInfo> AssetBundles;
    int64_t LargestInMemoryAssetBundle = 0;
};

/// Where a manager bundle is, and which version it is.
struct ManagerDefinition {
    /// What is absent stays empty.
    static ManagerDefinition FromJson(std::string_view text);
    std::string ToJson() const;

    std::string Hash;
    uint32_t CRC = 0;
    std::string URL;
};

/// "ui-textures.hd" is in the pack "ui_textures_hd".
std::string GetAssetPackNameForBundle(std::string_view assetBundleName);

}  // namespace Ombrel::AssetBundles
