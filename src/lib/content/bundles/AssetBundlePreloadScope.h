#pragma once

#include "engine/async/Task.h"

namespace Ombrel::AssetBundles {

class AssetBundleDownloadOperation;

/// A set of bundles that are loaded together, under one progress value, and held until `UnloadAssetBundles`.
class AssetBundlePreloadScope {
public:
    enum class State { None, Loading, Loaded };

    explicit AssetBundlePreloadScope(std::string scopeName) : m_scopeName(std::move(scopeName)) {}
    AssetBundlePreloadScope(const AssetBundlePreloadScope&) = delete;
    ~AssetBundlePreloadScope() { m_loading.Cancel(); }

    /// Only before it is started.
    void AddAssetBundle(const std::string& assetBundleName);
    const auto& AssetBundles() const { return m_usedAssetBundles; }
    void ClearAssetBundles() { m_usedAssetBundles.clear(); }

    /// Waits for the manager to be initialised, and ends when every download has, whether or not it succeeded.
    Task<> LoadAssetBundles();
    void UnloadAssetBundles();

    State ScopeState() const { return m_state; }
    float Progress() const;
    const std::string& ToString() const { return m_scopeName; }

private:
    Task<> Load();

    std::string m_scopeName;
    State m_state = State::None;
    std::vector<std::string> m_usedAssetBundles;
    std::vector<std::string> m_heldAssetBundles;
    std::vector<std::shared_ptr<AssetBundleDownloadOperation>> m_uniqueDownloads;
    Task<> m_loading;
};

}  // namespace Ombrel::AssetBundles
