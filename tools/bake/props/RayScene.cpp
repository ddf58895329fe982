/*
 * Gathers the triangles of many patches into a tree of boxes and finds the nearest one along a
 * ray. The constructor copies the corners, and AddNode sorts the triangles in place while it
 * writes the nodes depth first. Cast then walks the node array with a single index and no stack,
 * jumping over a subtree when the ray misses its box. Leaves hold spans into the triangle list, so
 * that list must not be reallocated once the tree is built.
 */
#include "bake/props/RayScene.h"

#include <algorithm>
#include <limits>

namespace Bake {
namespace {

constexpr size_t LeafSize = 4;
constexpr float Far = std::numeric_limits<float>::max();

float HalfArea(const Bounds& box) {
    const Vec3 size = box.Size();
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

}  // namespace

RayScene::RayScene(const std::vector<const Patch*>& patches) {
    for (const Patch* patch : patches) {
        for (size_t first = 0; first < patch->Indices.size(); first += 3) {
            // Skips triangles with next to no area, such as those where a ring shrinks to a point
            // at a pole.
            if (glm::length(patch->Facing(first)) < 1e-6f) continue;
            const auto corner = [&](size_t i) { return patch->Vertices[patch->Indices[first + i]].Position; };
            m_triangles.push_back({corner(0), corner(1) - corner(0), corner(2) - corner(0), patch, first});
        }
    }
    if (!m_triangles.empty()) AddNode(m_triangles);
}

void RayScene::AddNode(std::span<Triangle> triangles) {
    Bounds bounds;
    for (const Triangle& triangle : triangles) bounds.Include(triangle.Box());
    const size_t index = m_nodes.size();
    // A leaf keeps this value, since the node after it is simply the next one. A node with
    // children has it replaced once both halves are stored. It is reached by index because the
    // recursion can move the array.
    m_nodes.push_back({bounds, index + 1});
    if (triangles.size() <= LeafSize) {
        m_nodes[index].Triangles = triangles;
        return;
    }

    // Splits where the two halves' areas, weighted by their triangles, are least: rays then visit the fewest.
    const auto sortAlong = [&](int axis) {
        std::ranges::stable_sort(triangles, {}, [&](const Triangle& t) { return t.Box().Centre()[axis]; });
    };
    // Ordered by cost, then axis, then split. The starting split of 1 leaves neither half empty,
    // so the recursion ends.
    std::tuple<float, int, size_t> best{Far, 0, 1};
    std::vector<float> costBefore(triangles.size());
    for (int axis = 0; axis < 3; ++axis) {
        sortAlong(axis);
        Bounds before, after;
        for (size_t split = 1; split < triangles.size(); ++split) {
            before.Include(triangles[split - 1].Box());
            // Costs of the first part are kept on the way up, then joined with those of the rest
            // on the way down, so each axis takes two sweeps after its sort.
            costBefore[split] = HalfArea(before) * split;
        }
        for (size_t split = triangles.size() - 1; split > 0; --split) {
            after.Include(triangles[split].Box());
            best = std::min(best, {costBefore[split] + HalfArea(after) * (triangles.size() - split), axis, split});
        }
    }
    const auto [cost, axis, split] = best;
    // The search leaves the triangles ordered along the last axis, so they are sorted again along
    // the chosen one before they are cut.
    sortAlong(axis);
    AddNode(triangles.first(split));
    AddNode(triangles.subspan(split));
    m_nodes[index].AfterChildren = m_nodes.size();
}

std::optional<RayScene::Hit> RayScene::Cast(Vec3 origin, Vec3 direction, float limit) const {
    // The tiny addition keeps an axis along which the ray does not move from giving an infinity,
    // which times 0 would be NaN.
    const Vec3 inverse = 1.0f / (direction + 1e-12f);
    Hit nearest{.Distance = limit};
    for (size_t index = 0; index < m_nodes.size();) {
        const Node& node = m_nodes[index];
        // Starting from the nearest hit so far rules out boxes that lie wholly beyond it.
        float enters = 0, leaves = nearest.Distance;
        for (int axis = 0; axis < 3; ++axis) {
            const float a = (node.Box.min[axis] - origin[axis]) * inverse[axis];
            const float b = (node.Box.max[axis] - origin[axis]) * inverse[axis];
            enters = std::max(enters, std::min(a, b));
            leaves = std::min(leaves, std::max(a, b));
        }
        // The slack keeps rounding from losing a box with no thickness, such as one around a flat
        // floor.
        if (enters > leaves + 1e-4f) {
            index = node.AfterChildren;
            continue;
        }
        for (const Triangle& triangle : node.Triangles) triangle.Test(origin, direction, nearest);
        ++index;
    }
    return nearest.Surface ? std::optional(nearest) : std::nullopt;
}

Bounds RayScene::Triangle::Box() const {
    Bounds box;
    for (const Vec3& point : {Corner, Corner + EdgeA, Corner + EdgeB}) box.Include(point);
    return box;
}

// Solves for the distance and for the shares a and b of the two edges. The weights follow the
// corners' order, so they can go straight to Patch::Interpolate. The determinant is negative when
// the ray runs along with the triangle's Facing, which means that it comes from behind; that
// relies on the winding.
void RayScene::Triangle::Test(Vec3 origin, Vec3 direction, Hit& nearest) const {
    const Vec3 sideways = glm::cross(direction, EdgeB), offset = origin - Corner;
    const float determinant = glm::dot(EdgeA, sideways);
    if (determinant == 0) return;
    const float a = glm::dot(offset, sideways) / determinant;
    if (a < 0 || a > 1) return;
    const Vec3 across = glm::cross(offset, EdgeA);
    const float b = glm::dot(direction, across) / determinant, distance = glm::dot(EdgeB, across) / determinant;
    if (b < 0 || a + b > 1 || distance <= 0 || distance >= nearest.Distance) return;
    nearest = {distance, Surface, First, {1 - a - b, a, b}, determinant < 0};
}

}  // namespace Bake
