// Finding the build that is in force, and where each of its bundles comes from.

#include "device/IAssetPacks.h"
#include "device/StreamingAssets.h"
#include "engine/base/Statics.h"
#include "engine/bundles/BundleCache.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/LogID.h"

namespace Ombrel::AssetBundles {
namespace {

using enum BundleDistributionMethod;
using LogID::ASSET_MANAGER;

Resettable<std::shared_ptr<AssetBundleManager>> s_instance;

/// Downloads a bundle for the one record in it. `failure` is a format of the address and the reason.
template <class Record>
Task<std::optional<Record>> LoadRecord(BundleSource source, std::string assetName, std::string failure) {
    const auto download = AssetBundleDownloadOperation::Create(source);
    download->StartOperation();
    co_await download;

    const auto& bundle = download->GetAssetBundle();
    auto record = bundle ? Record::FromJson(bundle->Read(assetName).value_or("")) : std::nullopt;
    if (!record)
        Log::Error(ASSET_MANAGER, failure, source.url, bundle ? assetName + " does not exist!" : download->Error());
    co_return record;
}

}  // namespace

AssetBundleManager* AssetBundleManager::Instance() {
    return s_instance->get();
}

Task<bool> AssetBundleManager::Initialise(std::optional<ManagerDefinition> managerDownloadInfo, std::string remoteURL) {
    if (Instance()) co_return true;

    const auto packaged = DeserialiseManagerDefinition();
    const auto definition = managerDownloadInfo.value_or(packaged);
    const bool isPackaged = definition.Hash == packaged.Hash && definition.CRC == packaged.CRC;
    const auto url = isPackaged ? GetLocalAssetBundleURL(ASSET_BUNDLE_MANAGER_BUNDLE_NAME) : definition.URL;
    auto catalogue = co_await LoadRecord<BundleCatalogue>(
        {ASSET_BUNDLE_MANAGER_ASSET_NAME, url, definition.Hash, definition.CRC, isPackaged},
        ASSET_BUNDLE_MANAGER_ASSET_NAME, "Failed to load AssetBundleManager from :{0}\n{1}");
    if (!catalogue) co_return false;

    const auto manager = std::make_shared<AssetBundleManager>();
    manager->m_catalogue = std::move(*catalogue);
    manager->m_remoteURLFormat = std::move(remoteURL);
    auto manifest = co_await manager->LoadAssetBundleManifest(true);
    if (!manifest) co_return false;
    manager->m_localAssetBundleManifest = *manifest;
    if (!isPackaged) manifest = co_await manager->LoadAssetBundleManifest(false);
    if (!manifest) co_return false;
    manager->m_assetBundleManifest = std::move(*manifest);

    // Another call may have finished meanwhile, and have bundles on loan.
    if (!Instance()) *s_instance = manager;
    Log::Info(ASSET_MANAGER, "AssetBundleManager initialised.");
    co_return true;
}

BundleSource AssetBundleManager::GetAssetBundleURL(const std::string& assetBundleName) const {
    BundleSource source{assetBundleName, GetLocalAssetBundleURL(assetBundleName),
                        m_assetBundleManifest.GetAssetBundleHash(assetBundleName)};
    const auto* info = m_catalogue.Find(assetBundleName);
    if (!info || info->DistributionMethod == None) return source;

    source.loadInMemory = info->LoadInMemory;
    source.memoryLimit = m_catalogue.LargestInMemoryAssetBundle;
    const auto method = info->DistributionMethod;
    if (HasFlag(method, AssetPack)) return AssetPackSource(source, method);

    const bool isOutdated =
        HasFlag(method, Remote) && m_localAssetBundleManifest.GetAssetBundleHash(assetBundleName) != source.hash;
    return HasFlag(method, Embedded) && !isOutdated ? source : RemoteSource(source, info->CRC);
}

bool AssetBundleManager::IsAssetBundleCached(const std::string& assetBundleName) const {
    const auto source = GetAssetBundleURL(assetBundleName);
    return !source.hash.empty() && (source.isLocal || BundleCache::IsVersionCached(assetBundleName, source.hash));
}

std::string AssetBundleManager::GetLocalAssetBundleURL(std::string_view name) {
    return Device::StreamingAssets::Folder() / ASSET_BUNDLE_OUTPUT_PATH / name;
}

ManagerDefinition AssetBundleManager::DeserialiseManagerDefinition() {
    const auto path = GetLocalAssetBundleURL(ASSET_BUNDLE_MANAGER_DEFINITION_NAME);
    Log::Info(ASSET_MANAGER, "AssetBundleManager loading definition from {0}", path);
    const auto text = Files::Read(path);
    if (!text) {
        Log::Error(ASSET_MANAGER, "Failed to load AssetBundleManager definition from :{0}\n{1}", path,
                   "its file cannot be read");
        return {};
    }
    const auto definition = ManagerDefinition::FromJson(*text);
    Log::Info(ASSET_MANAGER, "AssetBundleManager definition: Hash({0}) CRC({1})", definition.Hash, definition.CRC);
    return definition;
}

Task<std::optional<BundleManifest>> AssetBundleManager::LoadAssetBundleManifest(bool isLocal) const {
    const BundleSource local{PLATFORM_NAME, GetLocalAssetBundleURL(PLATFORM_NAME), m_catalogue.ManifestHash};
    return LoadRecord<BundleManifest>(isLocal ? local : RemoteSource(local, m_catalogue.ManifestCRC),
                                      MANIFEST_ASSET_NAME, "Failed to load AssetBundleManifest from: {0}\n{1}");
}

BundleSource AssetBundleManager::RemoteSource(BundleSource source, uint32_t crc) const {
    source.crc = crc;
    source.isLocal = m_remoteURLFormat.empty();
    if (!source.isLocal) source.url = Format(m_remoteURLFormat, PLATFORM_NAME, source.hash, source.name, crc);
    return source;
}

BundleSource AssetBundleManager::AssetPackSource(BundleSource source, BundleDistributionMethod method) {
    const auto& packs = Device::IAssetPacks::Current();
    if (HasFlag(method, InstallTime)) {
        source.url = Device::StreamingAssets::Folder() / source.name;
    } else if (!packs.IsAvailable()) {
        Log::Info(ASSET_MANAGER,
                  "AssetPack set as distribution method, but there's no PlayCore AssetPackManager. Trying local.");
    } else {
        const auto folder = packs.FolderOf(GetAssetPackNameForBundle(source.name));
        source.isLocal = !folder.empty();
        source.url = source.isLocal ? (folder / source.name).string() : BundleSource::AssetPackMarker;
    }
    return source;
}

}  // namespace Ombrel::AssetBundles
