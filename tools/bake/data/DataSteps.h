#pragma once

#include "bake/Bake.h"

namespace Bake {

/// Bakes the YAML under assets/scenes, prefabs, config, animation and materials, authored or generated, into ".data"
/// files. A name with a second extension, such as "settings.flow.yaml", is left to the step that owns it.
void AssembleData(Context& context);

/// Loads every scene, prefab and data asset as the game would, without waking anything.
void CheckData(Context& context);

}  // namespace Bake
