/*
 * Defines the constant log categories for general and cloud analytics messages.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::Analytics::LogID {

inline constexpr LogCategory ANALYTICS{"Analytics"};
inline constexpr LogCategory CLOUD_ANALYTICS{"CloudAnalytics"};

}  // namespace Ombrel::Analytics::LogID
