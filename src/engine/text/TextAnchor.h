#pragma once

#include "engine/base/Enum.h"

/// Where content sits in its box, row by row.
enum class TextAnchor {
    UpperLeft,
    UpperCentre,
    UpperRight,
    MiddleLeft,
    MiddleCentre,
    MiddleRight,
    LowerLeft,
    LowerCentre,
    LowerRight
};
VELMORA_ENUM(TextAnchor, UpperLeft, UpperCentre, UpperRight, MiddleLeft, MiddleCentre, MiddleRight, LowerLeft,
             LowerCentre, LowerRight)
