#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "game/model/timers/SkipTimerTypes.h"

namespace AdvertisingPlacements {

/// Any other type is logged, and gives a name that has no videos.
std::string SkipTimerTypeToString(SkipTimerTypes type);

}  // namespace AdvertisingPlacements

/// Plays rewarded videos, which the game calls IVIs.
// TODO(marketing): the advertising library as its source, the grace period and muting. Until then the device's own
// stand-in plays them.
class AdvertisingManager {
public:
    using Callback = std::function<void(bool watched)>;

    class IVideoSource {
    public:
        virtual ~IVideoSource() = default;

        virtual bool IsVideoAvailable(std::string_view placement) const = 0;
        virtual bool Play(std::string_view placement, Callback onEnd) = 0;
    };

    static void SetVideoSource(std::shared_ptr<IVideoSource> source);
    /// The device's videos by default. Without a source there never is a video, so screens offer none.
    static bool HasVideoSource();

    static bool IsVideoAvailable(std::string_view placement);
    /// False when no video started; `onEndIVI` is then never called.
    static bool LaunchIVI(std::string_view placement, Callback onEndIVI);
};
