/*
 * Names the log categories under which UI and flow messages are written.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::UI::LogID {

inline constexpr LogCategory UI{"UI"};

}  // namespace Ombrel::UI::LogID

namespace Ombrel::FlatFlowManager::LogID {

inline constexpr LogCategory FLOW{"Flow"};

}  // namespace Ombrel::FlatFlowManager::LogID
