/*
 * Defines the log category that the device quality code shares.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::DeviceQualities::LogID {

inline constexpr LogCategory DeviceQuality{"DeviceQuality"};

}  // namespace Ombrel::DeviceQualities::LogID
