#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: +X right, +Y up, +Z forward. Angles are degrees, and pixels count from the bottom left.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An sRGB colour with straight alpha, each channel from 0 to 1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }
    static Colour FromVec(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Colour> FromHex(std::string_view text);

    Vec4 ToVec() const { return {r, g, b, a}; }
    /// The same colour in linear light.
    Vec4 ToLinear() const;
    constexpr Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Colour operator*(Colour other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Colour&) const = default;
};

/// An axis-aligned rectangle, given by its lower left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const;
    Rect Union(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

namespace Maths {

inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};

constexpr float Clamp01(float value) {
    return value < 0 ? 0 : value > 1 ? 1 : value;
}

/// Interpolates with `t` clamped to 0..1.
template <class T>
T Lerp(T from, T to, float t) {
    return from + (to - from) * Clamp01(t);
}
inline Colour Lerp(Colour from, Colour to, float t) {
    return Colour::FromVec(Lerp(from.ToVec(), to.ToVec(), t));
}

/// Where `value` lies between the two ends, clamped to 0..1; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Rounds halves to even, and saturates at the ends of the integer range.
int RoundToInt(double value);
bool Approximately(float a, float b);
float Repeat(float value, float length);
/// The shortest signed turn from one angle to another.
float DeltaAngle(float from, float to);
float MoveTowards(float current, float target, float maxDelta);
/// A critically damped spring that reaches the target in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

float SrgbToLinear(float channel);
float LinearToSrgb(float channel);

/// Euler angles turn about Z, then X, then Y.
Quat FromEuler(Vec3 degrees);
/// Each angle in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation that points +Z along `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = Up);
float Angle(Vec3 a, Vec3 b);
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace Maths
