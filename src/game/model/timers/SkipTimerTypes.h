#pragma once

#include "engine/base/Enum.h"

/// The server's timers. A prop's build is named in texts and analytics, but cannot be skipped.
enum class SkipTimerTypes { Unknown = -1, Breeding = 0, PropBuild = 4, Mission = 5 };
VELMORA_ENUM(SkipTimerTypes, Unknown, Breeding, PropBuild, Mission)
