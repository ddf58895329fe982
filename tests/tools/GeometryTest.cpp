/*
 * Checks a distance field built from rounded primitives, then the triangle surface drawn from it.
 * Both tests use the same `Skittle`, whose parts are placed so that distances along its axes can
 * be worked out by hand. The field also serves as the reference for the simplified surface's
 * points and normals.
 */
#include <gtest/gtest.h>

#include <set>

#include "bake/geometry/DistanceField.h"
#include "bake/geometry/Surface.h"

namespace {

using namespace Bake;

DistanceField Skittle() {
    DistanceField field;
    field.Add({.From = {0, 0, 0}, .To = {0, 1, 0}, .Radius = {0.5f, 0.2f}}, 0);
    field.Add({.From = {0, 1.2f, 0}, .To = {0, 1.2f, 0}, .Radius = Vec2(0.4f), .Squash = {1, 0.6f, 1}}, 0.1f);
    field.Carve({.From = {0.55f, 0, 0}, .To = {0.55f, 0, 0}, .Radius = Vec2(0.2f)}, 0.05f);
    return field;
}

/// Every edge is walked once in each direction.
bool IsClosed(const Surface& surface) {
    std::set<std::pair<uint32_t, uint32_t>> edges;
    const auto neighbours = surface.Neighbours();
    for (uint32_t point = 0; point < neighbours.size(); ++point) {
        for (const uint32_t other : neighbours[point]) {
            // A directed edge met twice means that two triangles overlap or face opposite ways.
            if (!edges.emplace(point, other).second) return false;
        }
    }
    return std::ranges::all_of(edges, [&](auto edge) { return edges.contains({edge.second, edge.first}); });
}

TEST(Geometry, MeasuresConesEllipsoidsAndHollows) {
    const DistanceField field = Skittle();
    // The foot is a ball of radius 0.5, so 0.8 - 0.5 = 0.3. The head's half height is 0.4 · 0.6 =
    // 0.24, which puts its top at 1.2 + 0.24 = 1.44.
    EXPECT_NEAR(field.Distance({0, -0.8f, 0}), 0.3f, 1e-4f);
    EXPECT_NEAR(field.Distance({0, 1.54f, 0}), 0.1f, 1e-3f);
    // The carved ball spans x from 0.35 to 0.75, so this point is outside although the foot's
    // radius is 0.5.
    EXPECT_GT(field.Distance({0.45f, 0, 0}), 0);
    EXPECT_NEAR(field.Exit({0, 0, 0}, {1, 0, 0}, 2).value().x, 0.35f, 0.01f);
    EXPECT_NEAR(field.Entry({0, 3, 0}, {0, -1, 0}, 3).y, 1.44f, 0.01f);
}

TEST(Geometry, ASimplifiedSurfaceIsClosedFacesOutwardAndStaysOnTheSolid) {
    const DistanceField field = Skittle();
    const auto box = field.Bounds();
    Surface surface = Surface::FromDistance([&](Vec3 point) { return field.Distance(point); }, box.Min, box.Max, 0.04f)
                          .Simplified(600);
    surface.FlipThinTriangles();

    EXPECT_NEAR(surface.Indices.size() / 3, 600, 10);
    EXPECT_TRUE(IsClosed(surface));
    const auto normals = surface.Normals();
    for (size_t i = 0; i < normals.size(); ++i) {
        ASSERT_NEAR(field.Distance(surface.Points[i]), 0, 0.015f);
        // `IsClosed` would also accept a surface turned inside out; only this comparison rules
        // that out.
        ASSERT_GT(glm::dot(normals[i], field.Normal(surface.Points[i])), 0.4f);
    }
}

}  // namespace
