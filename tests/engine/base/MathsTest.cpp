/*
 * Checks the order in which Euler angles are applied and the range in which they come back.
 */
#include "engine/base/Maths.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 0.01f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Rotations, TurnAboutZThenXThenYInLeftHandedSpace) {
    ExpectNear(Maths::FromEuler({0, 90, 0}) * Maths::Forward, Maths::Right);
    ExpectNear(Maths::FromEuler({90, 0, 0}) * Maths::Forward, -Maths::Up);
    // Z takes right to up, X takes up to forward, and Y takes forward back to right.
    ExpectNear(Maths::FromEuler({90, 90, 90}) * Maths::Right, Maths::Right);
    ExpectNear(Maths::LookRotation({1, 0, 0}) * Maths::Forward, Maths::Right);
}

TEST(Rotations, ComeBackAsAnglesFrom0To360) {
    ExpectNear(Maths::ToEuler(Maths::FromEuler({-20, 200, 35})), {340, 200, 35});
    // Looking straight down, yaw and roll turn about the same axis, so the result must settle on
    // one split.
    ExpectNear(Maths::ToEuler(Maths::FromEuler({90, 30, 0})), {90, 30, 0});
}

}  // namespace
