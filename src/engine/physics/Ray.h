#pragma once

#include <optional>

#include "engine/base/Maths.h"

struct Bounds;

/// A half-line. Each test gives the distance to the first surface ahead, in lengths of `direction`; a ray that starts
/// inside a solid does not hit it.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction = Maths::Forward;

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
    /// Keeps distances as they are, so the direction may no longer be of unit length.
    Ray Transformed(const Mat4& matrix) const;

    std::optional<float> HitPlane(Vec3 point, Vec3 normal) const;
    std::optional<float> HitBox(const Bounds& box) const;
    std::optional<float> HitSphere(Vec3 centre, float radius) const;
    /// The capsule is everything within `radius` of the line between two points.
    std::optional<float> HitCapsule(Vec3 from, Vec3 to, float radius) const;
};
