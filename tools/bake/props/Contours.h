#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Maths.h"

/// The flat lines that shapes are turned, swept and extruded from.
namespace Bake::Contours {

using Line = std::vector<Vec2>;

/// A point of a line, with the normal on its right. A sharp corner is two of these in one place.
struct Corner {
    Vec2 Position;
    Vec2 Normal;
    Vec2 Mitre;  ///< Moving along this moves both neighbouring edges outward by one unit.
};

inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The point of the unit circle.
Vec2 Direction(float degrees);
/// Replaces every corner with a curve that starts up to `radius` before it.
Line Rounded(const Line& line, float radius, bool closed);
std::vector<Corner> Corners(const Line& line, bool closed);
Line Anticlockwise(Line loop);
/// Triangles over an anticlockwise loop that does not cross itself.
std::vector<std::uint32_t> Fill(const Line& loop);

/// A curve through the points, with `steps` pieces between each two.
template <class Point>
std::vector<Point> Smoothed(const std::vector<Point>& points, int steps, bool closed) {
    const int count = static_cast<int>(points.size());
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    std::vector<Point> curve;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const Point leaving = (at(i + 1) - at(i - 1)) * 0.5f, arriving = (at(i + 2) - at(i)) * 0.5f;
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps, s = 1 - t;
            curve.push_back(glm::mix(at(i), at(i + 1), t * t * (3 - 2 * t)) + (leaving * s - arriving * t) * (t * s));
        }
    }
    if (!closed) curve.push_back(points.back());
    return curve;
}

}  // namespace Bake::Contours
