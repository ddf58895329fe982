/*
 * Names the easing shapes that content can choose and declares the function that evaluates them.
 */
#pragma once

#include "engine/base/Enum.h"

// The order is part of the arithmetic in Evaluate: Linear is 0, then each family takes three
// values in the order In, Out, InOut.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};
// Lists the names again for parsing, as Curve::FromData does, so a new value must be added here
// too.
VELMORA_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
             InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
             InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
             InOutBounce)

/// Maps 0..1 onto the eased value, which is exactly 0 and 1 at the ends.
float Evaluate(Ease ease, float t);
