#pragma once

#include "engine/base/Maths.h"

#include <limits>

/// An axis-aligned box. It starts empty and grows around what it is given.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds Around(const Vec3& centre, const Vec3& size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Centre() const { return IsEmpty() ? Vec3(0) : (min + max) / 2.0f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : max - min; }
    /// One of the eight corners, 0 to 7: bit 0 picks the greater x, bit 1 y and bit 2 z.
    Vec3 Corner(int index) const {
        return {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
    }

    void Include(const Vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    /// The box around this one after a rotation, scale and translation.
    Bounds Transformed(const Mat4& matrix) const;
    /// False only when the box lies wholly outside the view; a box near a corner may be kept although unseen.
    bool MayBeSeenThrough(const Mat4& viewProjection) const;
};
