/*
 * Supplies the current time from the back end's time service, or from the device's UTC clock when
 * there is no service, and formats countdown text. The service is looked up anew on each call, so
 * the source can change between calls.
 */
#include "game/model/ServerTime.h"

#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/TimeService.h"
#include "lib/text/localisation/TimeFormatters.h"

using Ombrel::Solvane::Services::TimeService;

namespace {

const TimeService* FindTimeService() {
    return Ombrel::Solvane::CoreObjectManager::GetService<TimeService>();
}

}  // namespace

DateTime Utils::GetServerTime() {
    const TimeService* time = FindTimeService();
    return time ? time->ComputedCurrentServerTime() : DateTime::UtcNow();
}

TimeSpan Utils::GetServerTimeSinceEpoch() {
    return GetServerTime() - DateTime::Epoch();
}

// False without a service, although `GetServerTime` still returns a time then.
bool Utils::GetServerTimeReliable() {
    const TimeService* time = FindTimeService();
    return time && time->ServerTimeReliability() == TimeService::Reliability::TimeReliable;
}

std::string Utils::GetTimeString(double timeInSeconds, bool isRunningTimer, bool appendTimerIcon) {
    // Drops the fraction and clamps below at zero: 59.9 becomes 59, and -3 becomes 0.
    const auto seconds = static_cast<int64_t>(std::max(timeInSeconds, 0.0));
    const std::string text =
        Ombrel::Localisation::TimeSpanFormatter::UnixTimeSpanToFormattedString(seconds, true, isRunningTimer);
    return appendTimerIcon ? "<img=TIMER_ICON/>" + text : text;
}
