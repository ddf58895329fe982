#include "lib/content/bundles/AssetBundlePreloadScope.h"

#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/LogID.h"
#include "lib/core/collections/ListUtils.h"

namespace Ombrel::AssetBundles {

void AssetBundlePreloadScope::AddAssetBundle(const std::string& assetBundleName) {
    if (m_state != State::None) {
        Log::Error(LogID::ASSET_MANAGER, "Cannot add new asset bundle to an already started scope.");
        return;
    }
    ListUtils::AddIfNotExist(m_usedAssetBundles, assetBundleName);
}

Task<> AssetBundlePreloadScope::LoadAssetBundles() {
    if (m_loading.IsComplete()) m_loading = Load();
    return m_loading;
}

void AssetBundlePreloadScope::UnloadAssetBundles() {
    for (const auto& name : std::exchange(m_heldAssetBundles, {}))
        AssetBundleManager::Instance()->UnloadAssetBundle(name);
    m_state = State::None;
}

float AssetBundlePreloadScope::Progress() const {
    if (m_state == State::Loaded) return 1.0f;
    if (m_state == State::None || m_uniqueDownloads.empty()) return 0.0f;
    return TotalProgress(m_uniqueDownloads) / static_cast<float>(m_uniqueDownloads.size());
}

Task<> AssetBundlePreloadScope::Load() {
    m_state = State::Loading;
    co_await WaitUntil([] { return AssetBundleManager::Instance() != nullptr; });

    auto& manager = *AssetBundleManager::Instance();
    for (const auto& name : m_usedAssetBundles) {
        manager.LoadAssetBundle(name);
        manager.GetDownloadingBundleDependencies(name, m_uniqueDownloads);
        m_heldAssetBundles.push_back(name);
    }
    for (const auto& download : m_uniqueDownloads) co_await download;
    m_uniqueDownloads.clear();
    m_state = State::Loaded;
}

}  // namespace Ombrel::AssetBundles
