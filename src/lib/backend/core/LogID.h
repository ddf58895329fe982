#pragma once

#include "lib/core/logging/Log.h"

/// The back-end client's log category.
namespace Ombrel::Solvane::LogID {

inline constexpr LogCategory SOLVANE{"Solvane"};

}  // namespace Ombrel::Solvane::LogID
