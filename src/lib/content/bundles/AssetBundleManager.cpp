/*
 * Loads bundles together with their dependencies and counts references, so that a shared one stays
 * until its last holder lets go. A request first makes a download record; when the download ends,
 * the record becomes a loaded entry, or else an error text and a number of failed references.
 * Loading and unloading walk the same list of names, so an unload must name the bundle that was
 * loaded, not one of its dependencies.
 */
#include "lib/content/bundles/AssetBundleManager.h"

#include "engine/bundles/BundleCache.h"
#include "lib/content/bundles/LogID.h"
#include "lib/core/collections/ListUtils.h"

namespace Ombrel::AssetBundles {

using LogID::ASSET_MANAGER;

void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName, bool prefetch) {
    for (const auto& name : WithDependencies(assetBundleName)) LoadAssetBundleInternal(name, prefetch);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    // Without a load of its own to undo, this would take references that others hold on its dependencies.
    if (!IsAssetBundleDownloadedAndLoaded(assetBundleName) && m_failedReferences[assetBundleName] == 0) return;
    for (const auto& name : WithDependencies(assetBundleName)) UnloadAssetBundleInternal(name);
}

std::shared_ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(const std::string& assetBundleName,
                                                                                  const std::string& levelName) {
    return Start<AssetBundleLoadLevelOperation>(assetBundleName, levelName);
}

std::shared_ptr<AssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                      std::string* error) const {
    for (const auto& name : WithDependencies(assetBundleName)) {
        if (IsAssetBundleDownloadedAndLoaded(name)) continue;
        if (error && m_downloadingErrors.contains(name)) *error = m_downloadingErrors.at(name);
        return nullptr;
    }
    // `at` finds the entry, because the list includes the bundle itself and the loop has just seen
    // it loaded.
    return m_loadedAssetBundles.at(assetBundleName).bundle;
}

void AssetBundleManager::GetDownloadingBundleDependencies(const std::string& assetBundleName,
                                                          DownloadList& operations) const {
    for (const auto& name : WithDependencies(assetBundleName)) {
        if (m_downloadingBundles.contains(name))
            ListUtils::AddIfNotExist(operations, m_downloadingBundles.at(name).operation);
    }
}

bool AssetBundleManager::IsAssetBundleLoadingOrLoaded(const std::string& assetBundleName) const {
    return IsAssetBundleDownloadedAndLoaded(assetBundleName) || m_downloadingBundles.contains(assetBundleName);
}

bool AssetBundleManager::IsAssetBundleDownloadedAndLoaded(const std::string& assetBundleName) const {
    return m_loadedAssetBundles.contains(assetBundleName);
}

bool AssetBundleManager::IsAssetBundleValid(const std::string& assetBundleName) const {
    return m_catalogue.Find(assetBundleName) != nullptr;
}

Task<> AssetBundleManager::UnloadUnusedAssets() {
    co_await WaitWhile([this] { return m_loadCount > 0; });
    Assets::UnloadUnused();
}

// A bundle A that needs B and C gives A, B, C. On unloading, too, A is let go before what it
// depends on.
std::vector<std::string> AssetBundleManager::WithDependencies(const std::string& assetBundleName) const {
    auto names = m_assetBundleManifest.GetAllDependencies(assetBundleName);
    names.insert(names.begin(), assetBundleName);
    return names;
}

bool AssetBundleManager::AnnounceLoad(const std::string& assetBundleName, const std::string& contentName) const {
    // A bundle that failed was asked for too, and its operation reports why it is not there.
    if (!IsAssetBundleLoadingOrLoaded(assetBundleName) && !m_downloadingErrors.contains(assetBundleName)) {
        Log::Error(ASSET_MANAGER, "Cannot load {0} from {1} bundle! Bundle has not been loaded yet!", contentName,
                   assetBundleName);
        return false;
    }
    Log::Info(ASSET_MANAGER, "Loading '{0}' from '{1}' bundle.", contentName, assetBundleName);
    return true;
}

void AssetBundleManager::LoadAssetBundleInternal(const std::string& name, bool prefetch) {
    // Checked before a record is made, so a refused name starts no download and takes no
    // reference. It leaves only the error text, which `GetLoadedAssetBundle` passes on.
    if (!BundleCache::IsSafeName(name)) {
        m_downloadingErrors[name] = name.empty() ? "Cannot load asset bundle with no name"
                                                 : Format("The bundle name '{0}' is not allowed", name);
        return;
    }
    if (const auto loaded = m_loadedAssetBundles.find(name); loaded != m_loadedAssetBundles.end()) {
        ++loaded->second.ReferencedCount;
        return;
    }

    // A name without a record gets a fresh one, with no operation and `prefetch` true. The flag
    // stays true only while all requests are prefetches: one ordinary load that joins in makes it
    // false, and the finished bundle is then kept and mounted.
    auto& download = m_downloadingBundles[name];
    ++download.requests;
    download.prefetch &= prefetch;
    // A download is already running for this name, and this request shares its outcome.
    if (download.operation) return;

    const auto source = GetAssetBundleURL(name);
    Log::Info(ASSET_MANAGER, "Loading Asset Bundle: {0} - inMemory: {1}", name, source.loadInMemory);
    // A retry must not show the error of the attempt before it. The failed references stay, as
    // their holders have yet to give them back.
    m_downloadingErrors.erase(name);
    download.operation = AssetBundleDownloadOperation::Create(source);
    // Set before the start, so that the end cannot be missed. The name is copied because the
    // caller's string may be gone by then, whereas `this` is a plain pointer: the manager has to
    // outlive its downloads.
    download.operation->Callback = [this, name](const auto& operation) {
        OnAssetBundleDownloadCompleted(name, operation);
    };
    download.operation->StartOperation();
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& name) {
    // References from failed downloads are given back first. A name never has these and a loaded
    // entry together, since a kept success moves them into the entry's count.
    if (int& failed = m_failedReferences[name]; failed > 0) {
        --failed;
        return;
    }
    const auto loaded = m_loadedAssetBundles.find(name);
    if (loaded == m_loadedAssetBundles.end() || --loaded->second.ReferencedCount > 0) return;
    // Unmounting needs the bundle that the entry holds, so it comes before the erasing. Anyone
    // else with a pointer to the bundle still keeps the object itself alive.
    Content::Unmount(*loaded->second.bundle);
    m_loadedAssetBundles.erase(loaded);
    Log::Info(ASSET_MANAGER, "Asset bundle ({0}) has been unloaded successfully.", name);
}

void AssetBundleManager::OnAssetBundleDownloadCompleted(const std::string& name,
                                                        const AssetBundleDownloadOperation& operation) {
    // The record leaves the map first, so a request from now on starts anew instead of joining a
    // finished download. This copy also keeps the operation alive while the function uses it.
    const auto download = m_downloadingBundles.extract(name).mapped();
    if (!operation.GetAssetBundle()) {
        m_downloadingErrors[name] =
            Format("Failed downloading bundle {0} from {1}: {2}", name, operation.URL(), operation.Error());
        // Each ordinary load that failed will still be followed by an unload, which must find
        // something to take back. A download that was only prefetched leaves nothing owed.
        if (!download.prefetch) m_failedReferences[name] += download.requests;
        return;
    }
    // The opened bundle is dropped here without a reference or a mount; what remains is whatever
    // `Fetch` stored.
    if (download.prefetch) return;
    // Earlier failures are added in: if two requests failed and one retry succeeds, the count is 1
    // + 2 = 3, and the bundle stays until all three holders have unloaded it.
    m_loadedAssetBundles[name] = {operation.GetAssetBundle(),
                                  download.requests + std::exchange(m_failedReferences[name], 0)};
    Content::Mount(operation.GetAssetBundle());
    Log::Info(ASSET_MANAGER, "Asset bundle ({0}) has been loaded successfully.", name);
}

}  // namespace Ombrel::AssetBundles
