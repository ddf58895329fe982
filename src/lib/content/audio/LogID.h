/*
 * Defines one log category, a constant that all its includers share.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Audio::LogID {

inline constexpr LogCategory AUDIO{"Audio"};

}  // namespace Audio::LogID
