#pragma once

#include <string>

#include "engine/base/DateTime.h"

// The "now" of every game rule and countdown, and the text in which a countdown is shown.

namespace Utils {

/// The device's own time until the back end has been reached.
DateTime GetServerTime();
TimeSpan GetServerTimeSinceEpoch();
/// Whether the time has been measured since the app last lost the focus or the network.
bool GetServerTimeReliable();

/// "1h 5m". A running timer keeps a unit that is zero, so that its text does not jump about.
std::string GetTimeString(double timeInSeconds, bool isRunningTimer, bool appendTimerIcon);

}  // namespace Utils
