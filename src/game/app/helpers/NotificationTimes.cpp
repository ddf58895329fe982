/*
 * Moves a time that is too near to `MinimumDelay` from now.
 */
#include "game/app/helpers/NotificationTimes.h"

DateTime NotificationTimes::GetFinalTime(DateTime time) {
    const DateTime limit = DateTime::UtcNow().AddMinutes(MinimumDelay);
    return time <= limit ? limit : time;
}
