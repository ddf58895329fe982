#pragma once

#include "bake/audio/Sources.h"

namespace Bake::Sounds {

/// Renders one sound's recipe: sums its layers, adds its room, and brings it to its peak level. The same recipe always
/// gives the same samples.
Audio::Sound Synthesise(const DataNode& recipe, const DataNode& instruments, const Throat& throat = {});

}  // namespace Bake::Sounds
