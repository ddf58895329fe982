#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"

#include "game/model/timers/SkipTimerTypes.h"

namespace AdvertisingPlacements {

/// Any other type is logged, and gives a name that has no videos.
std::string SkipTimerTypeToString(SkipTimerTypes type);

}  // namespace AdvertisingPlacements

/// Plays rewarded videos, which the game calls IVIs.
// TODO(marketing): the advertising library as its source, and the grace period. Until then the device's own stand-in
// plays them.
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
    /// False when no video started, or one is playing already; `onEndIVI` is then never called. The game's audio is
    /// muted while a video plays.
    static bool LaunchIVI(std::string_view placement, Callback onEndIVI);
    static bool IsIVIRunning();

    /// The player's privacy choices. Kept until the session starts, and passed on at once after that.
    static void SetConsentedToPersonalisedAds(bool consented);
    static void SetDoNotSell(bool doNotSell);
    static std::optional<bool> ConsentedToPersonalisedAds();
    static std::optional<bool> DoNotSell();

    static void SetUserId(std::string userId);
    /// Passes the stored choices on, then starts the service once.
    static void StartSession();
    static bool SessionStarted();

    /// Set once the ad services have been started up.
    static bool IsInitialised();
    static void SetInitialised();
};

/// Starts the ad services once a run: the ad-quality check first, then the advertising session for the player.
class MediationInit {
public:
    enum class InitState { None, Initialising, Initialised };

    /// How long the ad-quality check may take to answer before the start-up goes on without it.
    static constexpr double AdQualityTimeoutSeconds = 10;

    /// A second call while one runs, or after, returns at once.
    static Task<> Init(std::string solvaneId);
    static InitState State();
};
