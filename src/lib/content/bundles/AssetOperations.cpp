#include "lib/content/bundles/AssetOperations.h"

#include "engine/scene/Scenes.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/LogID.h"

namespace Ombrel::AssetBundles {

Routine ABundleContentOperation::BeginAsync() {
    const auto& manager = *AssetBundleManager::Instance();
    manager.GetDownloadingBundleDependencies(m_assetBundleName, m_downloadingOperations);
    for (const auto& download : m_downloadingOperations) co_await download;

    std::string error;
    if (manager.GetLoadedAssetBundle(m_assetBundleName, &error)) {
        co_await TakeContent();
    } else if (!error.empty()) {
        Log::Error(LogID::ASSET_MANAGER, error);
    }
}

float ABundleContentOperation::RunningProgress() const {
    return TotalProgress(m_downloadingOperations) / static_cast<float>(m_downloadingOperations.size() + 1);
}

Routine AssetBundleLoadLevelOperation::TakeContent() {
    co_await Scenes::LoadAsync(m_levelName);
}

}  // namespace Ombrel::AssetBundles
