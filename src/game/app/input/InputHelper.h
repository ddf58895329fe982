#pragma once

#include <span>

#include "engine/input/Input.h"

/// The touches that gestures in the 3D scene may act on.
namespace InputHelper {

/// None while input is blocked.
std::span<const Touch> GetTouches();

}  // namespace InputHelper
