#pragma once

#include "lib/core/logging/Log.h"

/// The framework's own log categories.
namespace Ombrel::Core::LogID {

inline constexpr LogCategory CORE{"Core"};
inline constexpr LogCategory GAME_OBJECT_POOL{"GameObjectPool"};
inline constexpr LogCategory PLATFORM{"Platform"};
inline constexpr LogCategory KVS{"KVS"};

}  // namespace Ombrel::Core::LogID
