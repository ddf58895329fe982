#pragma once

#include "engine/bundles/BundleManifest.h"
#include "lib/content/bundles/AssetOperations.h"
#include "lib/content/bundles/BundleCatalogue.h"

namespace Ombrel::AssetBundles {

/// Knows where every bundle comes from, loads each with its dependencies, and counts who holds it. While a bundle is
/// loaded its files are mounted in `Content`. Most code uses an `AssetBundlePreloadScope` and resource fields instead.
class AssetBundleManager : public std::enable_shared_from_this<AssetBundleManager> {
public:
    /// The remote configuration resource whose value "manifest" is the server's `ManagerDefinition`.
    static constexpr auto SolvaneRemoteConfigName = "RemoteBalancingData_android";

    /// Holds off `UnloadUnusedAssets` while an asset is on its way to whoever will keep it.
    class LoadCounterScope {
    public:
        explicit LoadCounterScope(AssetBundleManager& manager) : m_manager(manager) { ++m_manager.m_loadCount; }
        LoadCounterScope(const LoadCounterScope&) = delete;
        ~LoadCounterScope() { --m_manager.m_loadCount; }

    private:
        AssetBundleManager& m_manager;
    };

    /// Uses the server's build when its definition differs from the packaged one. `remoteURL` is a format of the
    /// platform {0}, a bundle's hash {1}, its name {2} and its CRC {3}; without one, every bundle is local.
    static Task<bool> Initialise(std::optional<ManagerDefinition> managerDownloadInfo = {}, std::string remoteURL = {});
    /// Null until `Initialise` has succeeded.
    static AssetBundleManager* Instance();

    /// Takes a reference on the bundle and on each that it depends on. A prefetch only fills the cache.
    void LoadAssetBundle(const std::string& assetBundleName, bool prefetch = false);
    /// Gives those references back. A bundle that is still downloading is left as it is.
    void UnloadAssetBundle(const std::string& assetBundleName);

    /// Both give null, with an error in the log, unless the bundle has been asked for.
    template <class T>
    std::shared_ptr<AssetBundleLoadAssetOperation<T>> LoadAssetAsync(const std::string& assetBundleName,
                                                                     const std::string& assetName) {
        return Start<AssetBundleLoadAssetOperation<T>>(assetBundleName, assetName);
    }
    std::shared_ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(const std::string& assetBundleName,
                                                                  const std::string& levelName);

    /// Null unless it and its dependencies are all loaded; `error` then says why, if one of them has failed.
    std::shared_ptr<AssetBundle> GetLoadedAssetBundle(const std::string& assetBundleName,
                                                      std::string* error = nullptr) const;
    /// Adds the running downloads of the bundle and its dependencies that the list lacks.
    void GetDownloadingBundleDependencies(const std::string& assetBundleName, DownloadList& operations) const;
    BundleSource GetAssetBundleURL(const std::string& assetBundleName) const;

    bool IsAssetBundleLoadingOrLoaded(const std::string& assetBundleName) const;
    bool IsAssetBundleDownloadedAndLoaded(const std::string& assetBundleName) const;
    bool IsAssetBundleValid(const std::string& assetBundleName) const;
    /// It can be loaded without the network.
    bool IsAssetBundleCached(const std::string& assetBundleName) const;

    Task<> UnloadUnusedAssets();

private:
    struct LoadedAssetBundle {
        std::shared_ptr<AssetBundle> bundle;
        int ReferencedCount = 0;
    };

    struct Download {
        std::shared_ptr<AssetBundleDownloadOperation> operation;
        int requests = 0;
        bool prefetch = true;
    };

    template <class Operation>
    std::shared_ptr<Operation> Start(const std::string& assetBundleName, const std::string& contentName) {
        if (!AnnounceLoad(assetBundleName, contentName)) return nullptr;
        auto operation = std::make_shared<Operation>(assetBundleName, contentName);
        operation->StartOperation();
        return operation;
    }

    static std::string GetLocalAssetBundleURL(std::string_view name);
    static ManagerDefinition DeserialiseManagerDefinition();
    Task<std::optional<BundleManifest>> LoadAssetBundleManifest(bool isLocal) const;
    BundleSource RemoteSource(BundleSource source, uint32_t crc) const;
    static BundleSource AssetPackSource(BundleSource source, BundleDistributionMethod method);

    /// The bundle itself first.
    std::vector<std::string> WithDependencies(const std::string& assetBundleName) const;
    bool AnnounceLoad(const std::string& assetBundleName, const std::string& contentName) const;
    void LoadAssetBundleInternal(const std::string& name, bool prefetch);
    void UnloadAssetBundleInternal(const std::string& name);
    void OnAssetBundleDownloadCompleted(const std::string& name, const AssetBundleDownloadOperation& operation);

    BundleCatalogue m_catalogue;
    std::string m_remoteURLFormat;
    BundleManifest m_localAssetBundleManifest;
    /// The one in force.
    BundleManifest m_assetBundleManifest;

    std::map<std::string, LoadedAssetBundle> m_loadedAssetBundles;
    std::map<std::string, Download> m_downloadingBundles;
    std::map<std::string, std::string> m_downloadingErrors;
    /// References on bundles that did not arrive. Their holders will still give them back, perhaps after a retry.
    std::map<std::string, int> m_failedReferences;
    int m_loadCount = 0;
};

}  // namespace Ombrel::AssetBundles
