#pragma once

#include <functional>
#include <string_view>

namespace Device {

/// Rewarded videos from an advertising service, by placement.
class IRewardedVideos {
public:
    using Callback = std::function<void(bool watched)>;

    static IRewardedVideos& Current();
    virtual ~IRewardedVideos() = default;

    virtual bool IsAvailable(std::string_view placement) const = 0;
    /// False when none could start; otherwise `onEnd` is called on a later frame, with whether it was watched through.
    virtual bool Play(std::string_view placement, Callback onEnd) = 0;
};

}  // namespace Device
