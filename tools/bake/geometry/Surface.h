#pragma once

#include "engine/base/Maths.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Bake {

/// Triangles over shared points, with nothing else yet. cross(b - a, c - a) points outward.
struct Surface {
    /// Meshes where `distance` is zero inside a box, on a grid of `cell`. The solid must not touch the box's sides.
    static Surface FromDistance(const std::function<float(Vec3)>& distance, Vec3 min, Vec3 max, float cell);

    /// About `triangles` triangles over a subset of the points. `magnify` maps each point to where its error is
    /// measured, so that a region which it enlarges keeps more detail.
    Surface Simplified(int triangles, const std::function<Vec3(Vec3)>& magnify = {}) const;
    /// Turns the edges between thin triangles wherever that gives rounder ones and hardly changes the shape.
    void FlipThinTriangles();
    /// For each point, the points that it shares an edge with.
    std::vector<std::vector<std::uint32_t>> Neighbours() const;
    /// For each point, the mean of its triangles' normals weighted by their areas.
    std::vector<Vec3> Normals() const;

    std::vector<Vec3> Points;
    std::vector<std::uint32_t> Indices;
};

}  // namespace Bake
