/*
 * Holds the colour, rectangle, easing and rotation arithmetic of the engine. Angles are in degrees
 * at the interface and turned into radians just around the trigonometry. Apart from `SmoothDamp`,
 * which updates the caller's velocity, the functions keep no state and depend on their arguments
 * alone. Several build on each other, so a change to `Repeat` or `AngleAxis` reaches the angle and
 * Euler functions too.
 */
#include "engine/base/Maths.h"

#include <algorithm>
#include <charconv>
#include <limits>

std::optional<Colour> Colour::FromHex(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t digits = text.size() <= 4 ? 1 : 2;
    // Starting at 1 makes the colour opaque when the text has no alpha digits.
    Vec4 channels(1);
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // Stopping short of the expected end means a character that is no hex digit.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        // One digit spans 0 to 15 and two span 0 to 255, so both "#f" forms and "ff" forms reach
        // exactly 1. "#f80" gives 1, 0.533 and 0.
        channels[static_cast<int>(i)] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
    }
    return FromVec(channels);
}

Vec4 Colour::ToLinear() const {
    return {Maths::SrgbToLinear(r), Maths::SrgbToLinear(g), Maths::SrgbToLinear(b), a};
}

bool Rect::Contains(Vec2 point) const {
    // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
    // belongs to one of them.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    // Without the outer max, rectangles that lie apart would give a negative size. For 0 to 2 and
    // 5 to 8 the result runs from 5 to 5.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
    return FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

namespace Maths {

int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    using Limits = std::numeric_limits<int>;
    // Clamped before the cast, which is undefined out of range. Halves go to the even neighbour in
    // the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so it shrinks near zero: 1e-7 does not
    // count as equal to 0.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float Repeat(float value, float length) {
    // Rounding down makes negative values wrap upwards: -30 in 360 gives 330. Because of rounding
    // the result can equal `length` itself, as for a tiny negative value.
    return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    // Picks the shorter way round: from 10 to 350 is -20, not 340. An exact half turn gives 180.
    return delta > 180 ? delta - 360 : delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + std::copysign(maxDelta, target - current);
}

// Solves a critically damped spring exactly over the step, so with a fixed target a long frame
// ends where several short ones would. The caller keeps `velocity` between calls, one for each
// value being eased. From 0 to 10 at rest, with a smooth time of 1 and a step of 0.5, it returns
// about 2.64.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-frequency * deltaTime);
    const float offset = current - target;
    // Needs the old velocity, so it comes before the update below.
    const float drift = (velocity + frequency * offset) * deltaTime;
    velocity = (velocity - frequency * drift) * decay;
    return target + (offset + drift) * decay;
}

float SrgbToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float channel) {
    return channel <= 0.0031308f ? channel * 12.92f : 1.055f * std::pow(channel, 1 / 2.4f) - 0.055f;
}

Quat FromEuler(Vec3 degrees) {
    // Applied from right to left: first about z, then x, then y. `ToEuler` takes the angles apart
    // in the same order.
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float cosX = std::hypot(m[0][1], m[1][1]);
    Vec3 radians(std::atan2(-m[2][1], cosX), 0, 0);
    if (cosX > 1e-4f) {
        radians.y = std::atan2(m[2][0], m[2][2]);
        radians.z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, the other two angles turn about one axis.
        radians.y = std::atan2(-m[0][2], m[0][0]);
    }
    Vec3 degrees = glm::degrees(radians);
    // Brings the angles into 0 to 360. Tiny negatives from rounding become 0 instead of jumping to
    // almost 360.
    for (int i = 0; i < 3; ++i) degrees[i] = degrees[i] < -1e-4f ? degrees[i] + 360 : std::max(degrees[i], 0.0f);
    return degrees;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-8f) return {1, 0, 0, 0};
    const Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    // `up` is parallel to the view, so another sideways axis is needed: Right made perpendicular
    // to z, or, when z itself lies close to Right, one derived from Up.
    if (glm::length(x) < 1e-6f) x = std::abs(z.x) < 0.9f ? Right - z * z.x : glm::cross(Up, z);
    x = glm::normalize(x);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float Angle(Vec3 a, Vec3 b) {
    // Needs no unit vectors and stays precise near 0 and 180 degrees, where an arc cosine would
    // not.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the rotation's columns makes a point get scaled first, then rotated, then moved.
    for (int i = 0; i < 3; ++i) matrix[i] *= scale[i];
    matrix[3] = Vec4(position, 1);
    return matrix;
}

}  // namespace Maths
