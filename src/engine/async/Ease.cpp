/*
 * Evaluates an ease from a table with one "in" function for each family, deriving the other two
 * forms by mirroring. Adding a family means adding a function here and three names to the
 * enumeration, at matching positions.
 */
#include "engine/async/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Runs backwards through four parabolic arcs. For t = 0.5, x is 1.375, so the second arc gives 1 -
// (0.015625 + 0.75) = 0.234375.
float Bounce(float t) {
    const float x = (1 - t) * 2.75f;
    const auto arc = [x](float centre, float floor) { return 1 - ((x - centre) * (x - centre) + floor); };
    if (x < 1) return arc(0, 0);
    if (x < 2) return arc(1.5f, 0.75f);
    return x < 2.5f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

/// The "in" form of each family, in the enumeration's order; "out" and "in-out" are its mirror images.
constexpr std::array<float (*)(float), 10> Families{
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * t - 10); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * Pi / 3); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    Bounce,
};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Pins the ends, which some families miss: the exponential one would give 2^-10 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;

    // OutQuad has the value 5, so index is 4: family 1, form 1, and t = 0.5 gives 1 - 0.25 = 0.75.
    const int index = EnumValue(ease) - 1;
    const auto in = Families.at(index / 3);
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}
