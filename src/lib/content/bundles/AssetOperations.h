#pragma once

#include "engine/assets/Assets.h"
#include "lib/content/bundles/AssetBundleDownloadOperation.h"

namespace Ombrel::AssetBundles {

/// How a kind of asset is named, loaded and held. `SceneObject` stands for a prefab.
template <class T>
struct BundledAsset {
    using Reference = std::shared_ptr<T>;

    static std::string Path(std::string_view name) { return Assets::FullName<T>(name); }
    static Reference Load(std::string_view name) { return Assets::Load<T>(name); }
};

template <>
struct BundledAsset<SceneObject> {
    using Reference = Handle<SceneObject>;
    static constexpr std::string_view Folder = "prefabs";

    static std::string Path(std::string_view name) { return Assets::FullName<BundledAsset>(name); }
    static Reference Load(std::string_view name) { return Assets::LoadPrefab(name); }
};

/// Null for an asset that is missing, broken or of another kind.
template <class T>
typename BundledAsset<T>::Reference TryLoadBundled(std::string_view name) {
    try {
        return BundledAsset<T>::Load(name);
    } catch (const ContentError&) {
        return nullptr;
    }
}

/// Takes something out of a bundle once that and its dependencies are loaded. If one of them failed, it logs the error
/// and ends empty-handed.
class ABundleContentOperation : public AssetBundleLoadOperation {
public:
    explicit ABundleContentOperation(std::string assetBundleName) : m_assetBundleName(std::move(assetBundleName)) {}

protected:
    virtual Routine TakeContent() = 0;

private:
    Routine BeginAsync() final;
    float RunningProgress() const final;

    std::string m_assetBundleName;
    DownloadList m_downloadingOperations;
};

/// A part of an asset is named after a "#": "models/props/Sofa#Cushion".
template <class T>
class AssetBundleLoadAssetOperation final : public ABundleContentOperation {
public:
    AssetBundleLoadAssetOperation(std::string assetBundleName, std::string assetName)
        : ABundleContentOperation(std::move(assetBundleName)), m_assetName(std::move(assetName)) {}

    /// Null until it is complete, and when there is no such asset.
    const typename BundledAsset<T>::Reference& GetAsset() const { return m_asset; }

private:
    Routine TakeContent() override {
        m_asset = TryLoadBundled<T>(m_assetName);
        return {};
    }

    std::string m_assetName;
    typename BundledAsset<T>::Reference m_asset;
};

/// Adds a scene to those that are loaded.
class AssetBundleLoadLevelOperation final : public ABundleContentOperation {
public:
    AssetBundleLoadLevelOperation(std::string assetBundleName, std::string levelName)
        : ABundleContentOperation(std::move(assetBundleName)), m_levelName(std::move(levelName)) {}

private:
    Routine TakeContent() override;

    std::string m_levelName;
};

}  // namespace Ombrel::AssetBundles
