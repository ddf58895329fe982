/*
 * Intersects a ray with planes, boxes, spheres and capsules by solving for the distance at which
 * it meets each surface. The solid tests look for the entry point, so a ray that starts inside
 * finds it behind the origin and reports no hit. Directions need not be of unit length.
 */
#include "engine/physics/Ray.h"

#include <algorithm>
#include <limits>

#include "engine/render/Bounds.h"

namespace {

// Zero counts as ahead, so a ray that starts on a surface can hit it.
std::optional<float> Ahead(float distance) {
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

}  // namespace

Ray Ray::Transformed(const Mat4& matrix) const {
    // The fourth component, 1 or 0, lets a translation move the origin but not the direction.
    return {Vec3(matrix * Vec4(origin, 1)), Vec3(matrix * Vec4(direction, 0))};
}

std::optional<float> Ray::HitPlane(Vec3 point, Vec3 normal) const {
    const float approach = glm::dot(direction, normal);
    // A parallel ray misses even if it lies in the plane. Otherwise either face can be hit, as the
    // normal's sign cancels out.
    if (approach == 0) return std::nullopt;
    return Ahead(glm::dot(point - origin, normal) / approach);
}

std::optional<float> Ray::HitBox(const Bounds& box) const {
    float enter = std::numeric_limits<float>::lowest();
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // Dividing by zero would give no usable number for an origin on a face, so this axis just
        // has to contain the origin.
        if (direction[axis] == 0) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return std::nullopt;
            continue;
        }
        const float atMin = (box.min[axis] - origin[axis]) / direction[axis];
        const float atMax = (box.max[axis] - origin[axis]) / direction[axis];
        // The ray is inside the box from the latest entry to the earliest exit. Entries at 2 and 3
        // with exits at 5 and 4 give a hit at 3.
        enter = std::max(enter, std::min(atMin, atMax));
        leave = std::min(leave, std::max(atMin, atMax));
    }
    return enter <= leave ? Ahead(enter) : std::nullopt;
}

std::optional<float> Ray::HitSphere(Vec3 centre, float radius) const {
    const Vec3 offset = origin - centre;
    const float speedSquared = glm::dot(direction, direction);
    const float along = glm::dot(offset, direction);
    // From 5 away, straight at a sphere of radius 1 with unit direction: 25 - 24 = 1, so the hit
    // is at 5 - 1 = 4.
    const float discriminant = along * along - speedSquared * (glm::dot(offset, offset) - radius * radius);
    if (discriminant < 0 || speedSquared == 0) return std::nullopt;
    return Ahead((-along - std::sqrt(discriminant)) / speedSquared);
}

std::optional<float> Ray::HitCapsule(Vec3 from, Vec3 to, float radius) const {
    if (from == to) return HitSphere(from, radius);
    const float length = glm::distance(from, to);
    const Vec3 axis = (to - from) / length;
    const auto heightOf = [&](Vec3 point) { return glm::dot(point - from, axis); };
    // Needed because a start in the middle section can lie outside both end spheres and would then
    // hit one from within.
    if (glm::distance(origin, from + axis * std::clamp(heightOf(origin), 0.0f, length)) < radius) return std::nullopt;

    // Seen along the axis, the capsule's side is a circle.
    const Ray flattened{origin - axis * heightOf(origin), direction - axis * glm::dot(direction, axis)};
    // The distance also holds on the original ray. A ray along the axis flattens to no direction,
    // misses here and is left to the end spheres.
    if (const auto side = flattened.HitSphere(from, radius)) {
        if (const float height = heightOf(PointAt(*side)); height >= 0 && height <= length) return side;
    }
    const auto first = HitSphere(from, radius);
    const auto second = HitSphere(to, radius);
    return first && second ? std::min(first, second) : first ? first : second;
}
