#pragma once

#include "engine/scene/Component.h"

/// Builds one object, written as in a scene file, in a scene of its own. It may use the prefabs under assets/prefabs.
Handle<SceneObject> BuildObject(std::string_view yaml);
