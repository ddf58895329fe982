#pragma once

#include "engine/bundles/AssetBundle.h"
#include "lib/content/bundles/AssetBundleLoadOperation.h"

namespace Ombrel::AssetBundles {

/// Where one bundle comes from, and how.
struct BundleSource {
    /// The address of a bundle in an asset pack that is not on the device yet.
    static constexpr auto AssetPackMarker = "AAB";

    std::string name;
    std::string url;
    std::string hash;
    /// 0 asks for no particular one.
    uint32_t crc = 0;
    bool isLocal = true;
    bool loadInMemory = false;
    /// The most that may be read into memory.
    int64_t memoryLimit = 0;
};

/// Brings a bundle from a file, from memory, from an asset pack or from the web, and opens it. At most three run at
/// once. It never ends inside the call that starts it.
class AssetBundleDownloadOperation : public AssetBundleLoadOperation {
public:
    static constexpr int MAX_CONCURRENT_DOWNLOAD_COUNT = 3;

    static std::shared_ptr<AssetBundleDownloadOperation> Create(BundleSource source);
    explicit AssetBundleDownloadOperation(BundleSource source) : m_source(std::move(source)) {}

    const std::string& URL() const { return m_source.url; }
    /// Empty unless it failed.
    const std::string& Error() const { return m_error; }
    /// Null until it has succeeded.
    const std::shared_ptr<AssetBundle>& GetAssetBundle() const { return m_assetBundle; }

    /// Called as it ends, either way.
    std::function<void(const AssetBundleDownloadOperation&)> Callback;

protected:
    /// Sets `m_assetBundle`, or throws.
    virtual Routine Fetch() = 0;
    virtual bool MayStartBeside(int running) const { return running < MAX_CONCURRENT_DOWNLOAD_COUNT; }
    float RunningProgress() const override { return 0.0f; }

    const BundleSource m_source;
    std::shared_ptr<AssetBundle> m_assetBundle;

private:
    Routine BeginAsync() final;

    std::string m_error;
};

using DownloadList = std::vector<std::shared_ptr<AssetBundleDownloadOperation>>;

float TotalProgress(const DownloadList& downloads);

}  // namespace Ombrel::AssetBundles
