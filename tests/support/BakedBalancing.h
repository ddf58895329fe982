#pragma once

#include "engine/base/Json.h"

/// The game's own balancing data, for tests that want real rows without a server.
namespace BakedBalancing {

/// The three balancing messages, as a login reply carries them.
const Json& Messages();

/// Fills the running game's tables and settings.
void Load();

}  // namespace BakedBalancing
