#pragma once

#include "engine/scene/Component.h"
#include "lib/ui/kit/InterfaceSound.h"

/// A control's state objects are all optional.
inline void ShowIfPresent(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
