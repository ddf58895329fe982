/*
 * Filters the engine's touches by the scope counts themselves, so it does not depend on an input
 * manager being there.
 */
#include "game/app/input/InputHelper.h"

#include "game/app/input/EnableInputScope.h"

std::span<const Touch> InputHelper::GetTouches() {
    if (!EnableInputScope::EvaluateCurrentInputState()) return {};
    return Input::Touches();
}
