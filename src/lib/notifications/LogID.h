/*
 * Log category under which the notification code writes its lines.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::Notifications::LogID {

inline constexpr LogCategory NOTIFICATIONS{"Notifications"};

}  // namespace Ombrel::Notifications::LogID
