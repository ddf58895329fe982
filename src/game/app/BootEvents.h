#pragma once

#include <cstdint>

#include "engine/base/Event.h"

/// What the start of the game tells the features that wait for it: the boot raises it, they listen.
namespace BootEvents {

/// Raised once a run, with whether this is the installation's first boot and the milliseconds since the start.
Event<bool, int64_t>& OnBootFinished();

}  // namespace BootEvents
