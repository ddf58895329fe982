/*
 * Gives the localisation code one shared category to log under.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::Localisation::LogID {

inline constexpr LogCategory LOCALISATION{"Localisation"};

}  // namespace Ombrel::Localisation::LogID
