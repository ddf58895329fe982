/*
 * Finds the span that holds the position, then adds to the straight line across it a bend that
 * vanishes at both ends, so the curve meets each point.
 */
#include "engine/base/Spline.h"

#include <algorithm>

Vec3 PointOnSpline(std::span<const Vec3> points, float position) {
    const int last = static_cast<int>(points.size()) - 1;
    if (last < 1) return points.empty() ? Vec3(0) : points.front();
    const float along = Maths::Clamp01(position) * static_cast<float>(last);
    // Position 1 on four points gives `along` 3; the cap picks span 2 with t = 1, so span + 1
    // stays in range.
    const int span = std::min(static_cast<int>(along), last - 1);
    const float t = along - static_cast<float>(span);

    const auto slopeAt = [&](int index) {
        // An end point stands in for its missing neighbour, and the division is then by 1 instead
        // of 2.
        const int before = std::max(index - 1, 0);
        const int after = std::min(index + 1, last);
        return (points[after] - points[before]) / static_cast<float>(after - before);
    };
    const Vec3 straight = points[span + 1] - points[span];
    // The curve leaves and enters each point with the slope from slopeAt, so neighbouring spans
    // join without a kink.
    const Vec3 bend = (slopeAt(span) - straight) * (1 - t) - (slopeAt(span + 1) - straight) * t;
    return points[span] + straight * t + bend * t * (1 - t);
}
