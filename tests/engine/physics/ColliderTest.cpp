/*
 * Casts rays at colliders built from YAML, first at one shape at a time and then through the whole
 * scene. Distances are in world units, after the object's position, rotation and scale are
 * applied.
 */
#include "engine/physics/Collider.h"

#include "support/EngineTest.h"

namespace {

using Colliders = EngineTest;

TEST_F(Colliders, EachShapeIsHitWhereItsObjectPutsIt) {
    struct Case {
        std::string_view object;
        Ray ray;
        std::optional<float> distance;
    };
    const Ray ahead{{0, 0, -10}, Maths::Forward};
    // In the first case a unit box stretched to 4 along z has its face at -2, 8 from the ray's
    // start at -10. In the fourth, scale 2 moves the sphere's centre to z = 2 and makes its radius
    // 1, so it is hit at z = 1, after 11.
    const Case cases[] = {
        {"{scale: [1, 1, 4], components: [BoxCollider]}", ahead, 8},
        {"{rotation: [0, 90, 0], components: [BoxCollider: {size: [6, 1, 1]}]}", ahead, 7},
        {"{components: [BoxCollider: {centre: [0.6, 0, 0]}]}", ahead, std::nullopt},
        {"{scale: 2, components: [SphereCollider: {centre: [0, 0, 1]}]}", ahead, 11},
        {"{position: [0, 0, -20], components: [SphereCollider]}", ahead, std::nullopt},
        {"{components: [SphereCollider: {radius: 20}]}", ahead, std::nullopt},
        {"{scale: 0, components: [SphereCollider]}", ahead, std::nullopt},
        {"{components: [CapsuleCollider: {height: 4}]}", {{0, 1.4f, -10}, Maths::Forward}, 9.5f},
        {"{components: [CapsuleCollider: {height: 4}]}", {{0, 2.1f, -10}, Maths::Forward}, std::nullopt},
        {"{components: [CapsuleCollider: {height: 4, axis: [0, 0, 1]}]}", ahead, 8},
    };
    for (const auto& [yaml, ray, distance] : cases) {
        const auto hit = Build(yaml)->GetComponent<Collider>()->Raycast(ray);
        // A miss counts as -1, which no hit's distance can equal.
        EXPECT_NEAR(hit.value_or(-1), distance.value_or(-1), 0.001f) << yaml;
    }
}

TEST_F(Colliders, ARayFindsTheNearestEnabledOneOnItsLayersWithinReach) {
    const auto far = Build("{position: [0, 0, 9], components: [BoxCollider]}")->GetComponent<Collider>();
    const auto near = Build("{position: [0, 0, 3], layer: 5, components: [BoxCollider]}")->GetComponent<Collider>();

    // The near box's face is at z = 2.5 and the far one's at 8.5, so a reach of 8 falls short once
    // the near one is disabled.
    EXPECT_EQ(Physics::Raycast({}).value().collider, near);
    EXPECT_EQ(Physics::Raycast({}, 200, LayerMask::Of(0)).value().collider, far);
    near->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast({}).value().point, Vec3(0, 0, 8.5f));
    EXPECT_FALSE(Physics::Raycast({}, 8));
}

}  // namespace
