#include "device/IAssetPacks.h"
#include "device/StreamingAssets.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

Resettable<Files::Path> s_streamingAssets;

/// The folder "AssetPacks" of the baked content stands in for the store. A download copies from it into the data
/// folder.
class DesktopAssetPacks final : public IAssetPacks {
public:
    bool IsAvailable() const override { return is_directory(Store()); }
    Files::Path FolderOf(const std::string& pack) const override {
        return exists(Installed(pack)) ? Installed(pack) : Files::Path();
    }

    Task<bool> Download(std::string pack) override {
        return RunOnWorker([from = Store() / pack, to = Installed(pack)] {
            // Copied beside its place and then moved, so that a pack is on the device whole or not at all.
            using Options = std::filesystem::copy_options;
            const auto partial = to.string() + ".partial";
            std::error_code error;
            create_directories(to.parent_path(), error);
            copy(from, partial, Options::recursive | Options::overwrite_existing, error);
            if (!error) std::filesystem::rename(partial, to, error);
            return !error;
        });
    }

private:
    static Files::Path Store() { return StreamingAssets::Folder() / "AssetPacks"; }
    static Files::Path Installed(const std::string& pack) { return Files::DataFolder() / "asset-packs" / pack; }
};

}  // namespace

const Files::Path& StreamingAssets::Folder() {
    if (s_streamingAssets->empty()) SetFolder(Files::ContentFolder());
    return *s_streamingAssets;
}

void StreamingAssets::SetFolder(Files::Path folder) {
    *s_streamingAssets = std::move(folder);
}

IAssetPacks& IAssetPacks::Current() {
    static DesktopAssetPacks packs;
    return packs;
}

}  // namespace Device
