/*
 * Defines one constant log category, shared by the source files that include it.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::Advertising::LogID {

inline constexpr LogCategory ADVERTISING{"Advertising"};

}  // namespace Ombrel::Advertising::LogID
