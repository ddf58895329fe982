/*
 * Brings in one bundle by one of four routes, which `Create` picks from the source, and opens it.
 * `BeginAsync` is the frame they share: it waits for its turn, counts itself as running, awaits
 * the route's `Fetch`, keeps the text of a standard exception as the error, and then calls the
 * callback. A route therefore only has to set the bundle or throw.
 */
#include "lib/content/bundles/AssetBundleDownloadOperation.h"

#include <atomic>
#include <fstream>

#include "device/IAssetPacks.h"
#include "engine/base/Bytes.h"
#include "engine/base/Statics.h"
#include "engine/bundles/BundleCache.h"
#include "engine/net/Http.h"
#include "lib/content/bundles/BundleCatalogue.h"
#include "lib/content/bundles/LogID.h"
#include "lib/core/logging/StopwatchLog.h"

namespace Ombrel::AssetBundles {
namespace {

Resettable<int> s_downloadingAssetBundlesCount;

// Counts one running download for as long as it lives, also when the routine is left by an
// exception. A copy would lower the count without having raised it, hence none is allowed.
struct DownloadSlot {
    DownloadSlot() { ++*s_downloadingAssetBundlesCount; }
    DownloadSlot(const DownloadSlot&) = delete;
    ~DownloadSlot() { --*s_downloadingAssetBundlesCount; }
};

class AssetBundleDownloadOperationLocal final : public AssetBundleDownloadOperation {
public:
    using AssetBundleDownloadOperation::AssetBundleDownloadOperation;

private:
    Routine Fetch() override {
        // Keeps the end, and so the callback, out of the call to `StartOperation`: the callback
        // removes the manager's record, which the starting code is still using.
        co_await NextFrame();
        m_assetBundle = AssetBundle::LoadFromFile(URL(), m_source.crc);
    }
};

class AssetBundleDownloadOperationLocaMemory final : public AssetBundleDownloadOperation {
public:
    using AssetBundleDownloadOperation::AssetBundleDownloadOperation;

private:
    static constexpr std::size_t FILE_READ_CHUNK = 1 << 20;
    /// The rest is for checking what was read.
    static constexpr float FILE_READ_PROGRESS_COVERAGE = 0.8f;

    /// It waits to start alone, which keeps the peak of memory low.
    bool MayStartBeside(int running) const override { return running == 0; }
    // With half of the file read this gives 0.5 * 0.8 = 0.4. It stays at 0.8 during the check, and
    // completion makes it 1.
    float RunningProgress() const override { return m_fileReadingProgress * FILE_READ_PROGRESS_COVERAGE; }

    Routine Fetch() override {
        const Core::StopwatchLog stopwatch(Format("AssetBundle load for '{0}'", m_source.name));
        // The worker holds this pointer, so the operation outlives the read even if everyone else
        // lets go of it.
        const auto self = std::static_pointer_cast<AssetBundleDownloadOperationLocaMemory>(shared_from_this());
        m_assetBundle = co_await RunOnWorker([self] { return self->LoadFileInThread(); });
    }

    std::shared_ptr<AssetBundle> LoadFileInThread() {
        const auto size = std::filesystem::file_size(URL());
        // The size is unsigned and the limit signed, so a plain comparison would turn a negative
        // limit into a huge one. A file of exactly the limit passes; with the default limit of 0
        // only an empty one does.
        if (std::cmp_greater(size, m_source.memoryLimit))
            throw MalformedData("it is larger than the build allows in memory");

        std::string bytes(size, '\0');
        std::ifstream file(URL(), std::ios::binary);
        // A file of 2.5 MiB is read as 1, 1 and 0.5 MiB, with the progress at 0, 0.4 and 0.8
        // before each piece. A short read throws, so the offset moves on by a full piece each
        // time. An empty file skips the loop, and with it the division by its size.
        for (std::size_t offset = 0; offset < size; offset += file.gcount()) {
            m_fileReadingProgress = static_cast<float>(offset) / static_cast<float>(size);
            const auto count = static_cast<std::streamsize>(std::min(size - offset, FILE_READ_CHUNK));
            if (!file.read(bytes.data() + offset, count)) throw MalformedData("its file cannot be read");
        }
        m_fileReadingProgress = 1.0f;
        return AssetBundle::LoadFromMemory(std::move(bytes), m_source.crc);
    }

    // Written by the worker while `RunningProgress` reads it from outside, hence atomic.
    std::atomic<float> m_fileReadingProgress = 0.0f;
};

// Has the device fetch the pack that holds the bundle, then opens the bundle from the pack's
// folder. Its progress stays at 0 until it ends.
class AssetBundleDownloadOperationAssetPack final : public AssetBundleDownloadOperation {
public:
    using AssetBundleDownloadOperation::AssetBundleDownloadOperation;

private:
    Routine Fetch() override {
        auto& packs = Device::IAssetPacks::Current();
        const auto pack = GetAssetPackNameForBundle(m_source.name);
        if (!co_await packs.Download(pack)) throw std::runtime_error("AssetPack Download Failed");
        m_assetBundle = AssetBundle::LoadFromFile(packs.FolderOf(pack) / m_source.name);
    }
};

class AssetBundleDownloadOperationWeb final : public AssetBundleDownloadOperation {
public:
    using AssetBundleDownloadOperation::AssetBundleDownloadOperation;

private:
    float RunningProgress() const override { return m_request ? m_request->Progress() : 0.0f; }

    Routine Fetch() override {
        co_await NextFrame();
        BundleCache::ClearOtherCachedVersions(m_source.name, m_source.hash);
        const auto file = BundleCache::FileOf(m_source.name, m_source.hash);
        if (OpenCached(file)) co_return;

        Log::Info(LogID::ASSET_MANAGER, "Downloading assetbundle {0} afrom {1}", m_source.name, URL());
        m_request = Http::Send({.url = URL()});
        co_await WaitUntil([this] { return m_request->IsDone(); });
        // `response` refers into the request, so this local has to live as long as it is used.
        // Emptying the member lets the transfer go when the routine ends, even if the operation is
        // kept.
        const auto request = std::exchange(m_request, nullptr);
        const auto& response = request->Response();
        if (response.result != HttpResponse::Result::Success) throw std::runtime_error(response.error);

        // Only what has passed its checks reaches the cache. If the disk is full, it is still good for this run.
        m_assetBundle = AssetBundle::LoadFromMemory(response.body, m_source.crc);
        Files::Write(file, response.body);
    }

    /// False when the copy is missing or has been damaged since.
    bool OpenCached(const Files::Path& file) {
        // Only malformed data leads on to a download; another exception passes through and fails
        // the operation.
        try {
            m_assetBundle = AssetBundle::LoadFromFile(file, m_source.crc);
            return true;
        } catch (const MalformedData&) {
            return false;
        }
    }

    std::shared_ptr<HttpTransfer> m_request;
};

}  // namespace

// The order matters: `loadInMemory` counts only for a local source, and the asset pack marker is
// looked at only when `isLocal` is false.
std::shared_ptr<AssetBundleDownloadOperation> AssetBundleDownloadOperation::Create(BundleSource source) {
    if (source.isLocal && source.loadInMemory) return std::make_shared<AssetBundleDownloadOperationLocaMemory>(source);
    if (source.isLocal) return std::make_shared<AssetBundleDownloadOperationLocal>(source);
    if (source.url == BundleSource::AssetPackMarker)
        return std::make_shared<AssetBundleDownloadOperationAssetPack>(source);
    return std::make_shared<AssetBundleDownloadOperationWeb>(source);
}

Routine AssetBundleDownloadOperation::BeginAsync() {
    // With two running, an ordinary download may start as the third, while one into memory waits
    // for zero. The slot has to follow at once: a suspension in between would let another
    // operation pass on the same count.
    co_await WaitUntil([this] { return MayStartBeside(*s_downloadingAssetBundlesCount); });
    const DownloadSlot slot;
    try {
        co_await Fetch();
    } catch (const std::exception& failure) {
        m_error = failure.what();
    }
    // The callback is taken out first, so it runs once at most and what it captured is released.
    // While it runs the slot is still held and `IsComplete` is still false.
    if (const auto callback = std::exchange(Callback, nullptr)) callback(*this);
}

// A sum, not an average: downloads at 1, 0.5 and 0 give 1.5, and an empty list gives 0. For a
// fraction, divide by the number of downloads.
float TotalProgress(const DownloadList& downloads) {
    float total = 0.0f;
    for (const auto& download : downloads) total += download->Progress();
    return total;
}

}  // namespace Ombrel::AssetBundles
