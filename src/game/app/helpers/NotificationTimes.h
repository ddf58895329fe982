#pragma once

#include "engine/base/DateTime.h"

/// When a local notification of any feature may be scheduled.
namespace NotificationTimes {

/// The least lead, in minutes.
inline constexpr double MinimumDelay = 1.0;

/// `time`, or one minute from now when it is sooner: the scheduler then drops it as too close.
DateTime GetFinalTime(DateTime time);

}  // namespace NotificationTimes
