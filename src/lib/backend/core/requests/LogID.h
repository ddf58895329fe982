/*
 * Gives the request code one shared category for its log lines.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::RequestManager::LogID {

inline constexpr LogCategory SERVER_API{"SERVER_API"};

}  // namespace Ombrel::RequestManager::LogID
