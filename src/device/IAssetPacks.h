#pragma once

#include "engine/async/Task.h"
#include "engine/base/Files.h"

namespace Device {

/// Content that the app store delivers after the app itself.
class IAssetPacks {
public:
    static IAssetPacks& Current();
    virtual ~IAssetPacks() = default;

    /// False where there is no store to deliver them.
    virtual bool IsAvailable() const = 0;
    /// Empty while the pack is not on the device.
    virtual Files::Path FolderOf(const std::string& pack) const = 0;
    virtual Task<bool> Download(std::string pack) = 0;
};

}  // namespace Device
