/*
 * Moves boxes through matrices and tests them against a view's planes, working from centre and
 * size instead of eight corners. Empty boxes stay empty and are never seen.
 */
#include "engine/render/Bounds.h"

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) {
        return {};
    }
    const Vec3 size = Size();
    // Absolute values add up each side's reach, so a 2 by 2 square turned by 45 degrees becomes
    // about 2.83 wide.
    const Vec3 turnedSize =
        glm::abs(Vec3(matrix[0])) * size.x + glm::abs(Vec3(matrix[1])) * size.y + glm::abs(Vec3(matrix[2])) * size.z;
    return Around(Vec3(matrix * Vec4(Centre(), 1)), turnedSize);
}

bool Bounds::MayBeSeenThrough(const Mat4& viewProjection) const {
    if (IsEmpty()) {
        return false;
    }
    const Mat4 rows = glm::transpose(viewProjection);
    const Vec4 centre(Centre(), 1);
    const Vec3 halfSize = Size() / 2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const Vec4& plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
            // The second term is the box's furthest reach towards the plane's inner side. A box
            // near a corner of the view may pass although it is outside.
            if (glm::dot(plane, centre) + glm::dot(glm::abs(Vec3(plane)), halfSize) < 0) {
                return false;
            }
        }
    }
    return true;
}
