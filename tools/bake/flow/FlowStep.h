#pragma once

#include "bake/Bake.h"

namespace Bake {

/// Joins the ".flow.yaml" files under assets/scenes into the flow definitions, and declares every "view" and "trigger".
/// It refuses a view or global trigger that is declared twice, and a trigger or preload that names no view.
void AssembleFlow(Context& context);

/// Refuses a view whose scene is missing, or has no screen or popup of the declared kind on a root object.
void CheckFlow(Context& context);

}  // namespace Bake
