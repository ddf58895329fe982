/*
 * Works on flat lines of points: rounds their corners, gives them normals and fills loops with
 * triangles. Rounded and Corners both look at the two edges that meet at a point, which EdgesAt
 * finds for closed loops and open lines alike. Neighbouring points must differ, since an edge
 * without length cannot be normalised. Normals point to the right, which is outward on a loop from
 * Anticlockwise.
 */
#include "bake/props/Contours.h"

#include <algorithm>
#include <numeric>

namespace Bake::Contours {
namespace {

/// The cosine of the widest turn that is still shaded smoothly.
constexpr float SmoothTurn = 0.45f;

Vec2 RightOf(Vec2 edge) {
    return {edge.y, -edge.x};
}

/// The edges into and out of a point. At an open end both are its one edge.
std::pair<Vec2, Vec2> EdgesAt(const Line& line, size_t i, bool closed) {
    const size_t count = line.size();
    const Vec2 in = line[i] - line[(i + count - 1) % count], out = line[(i + 1) % count] - line[i];
    return {!closed && i == 0 ? out : in, !closed && i + 1 == count ? in : out};
}

}  // namespace

Vec2 Direction(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

Line Rounded(const Line& line, float radius, bool closed) {
    if (radius <= 0) return line;
    Line rounded;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto [in, out] = EdgesAt(line, i, closed);
        // Turns below about 37 degrees stay as they are. So does an open end, whose two edges are
        // the same.
        if (glm::dot(glm::normalize(in), glm::normalize(out)) > 0.8f) {
            rounded.push_back(line[i]);
            continue;
        }
        // Staying under half of each edge keeps the cuts at its two ends apart: a radius of 0.6
        // between edges of length 1 becomes 0.48.
        const float reach = std::min({radius, glm::length(in) * 0.48f, glm::length(out) * 0.48f});
        const Vec2 start = line[i] - glm::normalize(in) * reach, end = line[i] + glm::normalize(out) * reach;
        rounded.push_back(start);
        if (reach > 0.13f) rounded.push_back(glm::mix((start + end) * 0.5f, line[i], 0.45f));
        rounded.push_back(end);
    }
    return rounded;
}

std::vector<Corner> Corners(const Line& line, bool closed) {
    std::vector<Corner> corners;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto [in, out] = EdgesAt(line, i, closed);
        const Vec2 before = glm::normalize(RightOf(in)), after = glm::normalize(RightOf(out));
        const float turn = glm::dot(before, after);
        // At a right angle, normals (0, -1) and (1, 0) give the mitre (1, -1), one unit out from
        // both edges. The floor of 0.5 keeps it at most 2 long where a line nearly folds back.
        const Vec2 mitre = (before + after) / std::max(1 + turn, 0.5f);
        if (turn > SmoothTurn) {
            // Weighted by length, so that a long face beside a short bevel stays flat.
            corners.push_back({line[i], glm::normalize(RightOf(in + out)), mitre});
        } else {
            corners.push_back({line[i], before, mitre});
            corners.push_back({line[i], after, mitre});
        }
    }
    return corners;
}

Line Anticlockwise(Line loop) {
    float area = 0;
    for (size_t i = 0; i < loop.size(); ++i) area += Cross(loop[i], loop[(i + 1) % loop.size()]);
    if (area < 0) std::ranges::reverse(loop);
    return loop;
}

std::vector<std::uint32_t> Fill(const Line& loop) {
    std::vector<std::uint32_t> left(loop.size()), triangles;
    std::iota(left.begin(), left.end(), 0);
    const auto around = [&](size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](size_t i) {
        const Vec2 a = loop[around(i)[0]], b = loop[around(i)[1]], c = loop[around(i)[2]];
        // A flat corner passes as an ear, so points along a straight side get clipped too. The
        // margin keeps the triangle's own corners from counting as inside it.
        return Cross(b - a, c - b) >= 0 && std::ranges::none_of(loop, [&](Vec2 p) {
                   return std::min({Cross(b - a, p - a), Cross(c - b, p - b), Cross(a - c, p - c)}) > 1e-6f;
               });
    };
    // Clipping every other ear gives rounder triangles than a fan does.
    for (size_t i = 0; left.size() >= 3; i = (i + 1) % left.size()) {
        // If no ear is found, i comes back round to where it began and is clipped anyway, so the
        // outer loop always ends.
        for (size_t tried = 0; tried < left.size() && !isEar(i); ++tried) i = (i + 1) % left.size();
        std::ranges::copy(around(i), std::back_inserter(triangles));
        left.erase(left.begin() + i);
    }
    return triangles;
}

}  // namespace Bake::Contours
