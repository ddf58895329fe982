#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "game/model/timers/SkipTimerTypes.h"

namespace AdvertisingPlacements {

inline constexpr const char* IVI_DAILY_LOGIN_BONUS = "ivi_daily_login_bonus";
inline constexpr const char* IVI_STORE = "ivi_store";
inline constexpr const char* IVI_BUY_FOMO_SLOT = "ivi_buy_fomo_slot";
inline constexpr const char* IVI_BREEDING_SKIP = "ivi_breeding_skip";
inline constexpr const char* IVI_ACTIVITY_RETURN_SKIP = "ivi_activity_return_skip";
inline constexpr const char* IVI_PROP_BUILD_SKIP = "ivi_prop_build_skip";
inline constexpr const char* IVI_MISSION_REFRESH_SKIP = "ivi_mission_refresh_skip";
inline constexpr const char* IVI_DOUBLE_REWARD = "ivi_double_reward";
inline constexpr const char* IVI_KITTEN_TIMER = "ivi_kitten_timer";
inline constexpr const char* IVI_BOOST_PHOTO = "ivi_boost_photo";
inline constexpr const char* IVI_DOUBLE_EVENT_TOKENS = "ivi_double_event_tokens";

/// Every placement, in the order in which videos are first asked for.
inline constexpr std::array<const char*, 11> AllPlacements{
    IVI_DAILY_LOGIN_BONUS,    IVI_STORE,           IVI_BUY_FOMO_SLOT,        IVI_BREEDING_SKIP,
    IVI_ACTIVITY_RETURN_SKIP, IVI_PROP_BUILD_SKIP, IVI_MISSION_REFRESH_SKIP, IVI_DOUBLE_REWARD,
    IVI_KITTEN_TIMER,         IVI_BOOST_PHOTO,     IVI_DOUBLE_EVENT_TOKENS};

/// Any other type is logged, and gives a name that has no videos.
std::string SkipTimerTypeToString(SkipTimerTypes type);

}  // namespace AdvertisingPlacements

/// Plays rewarded videos, which the game calls IVIs, one at a time through the advertising library.
class AdvertisingManager {
public:
    using Callback = std::function<void(bool successful)>;

    /// Whether any ad service could give videos at all. Without one, screens offer none.
    static bool HasVideoSource();

    static bool IsVideoAvailable(std::string_view placement);
    /// False when no video started, or one is playing already; `onEndIVI` is then never called. The game's audio is
    /// muted while a video plays. A video succeeds when its reward was earned, or when it was not given up and
    /// lasted longer than the grace period.
    static bool LaunchIVI(std::string_view placement, Callback onEndIVI);
    static bool IsIVIRunning();
    static int GetGracePeriodSeconds();

    /// Raised after each successful video, once the next may be launched.
    static Event<>& OnIVICompleted();
};
