/*
 * Checks that a curve read from data meets its keys, stays between them, holds its end values
 * outside them, and may also be written as an ease or a number.
 */
#include "engine/async/Curve.h"

#include <gtest/gtest.h>

#include "engine/assets/DataNode.h"

namespace {

// Builds the list of [time, value] pairs as text, the form that FromData reads.
DataNode Keys(std::initializer_list<std::pair<float, float>> points) {
    DataNode keys(DataNode::Kind::List);
    for (const auto& [time, value] : points) {
        DataNode key(DataNode::Kind::List);
        key.Add(DataNode(std::to_string(time)));
        key.Add(DataNode(std::to_string(value)));
        keys.Add(std::move(key));
    }
    return keys;
}

TEST(Curve, PassesThroughItsKeysWithoutOvershootingAPeak) {
    const auto curve = Curve::FromData(Keys({{0, 0}, {1, 2}, {2, 0}}));
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(1), 2);
    EXPECT_EQ(curve.Evaluate(5), 0);
    EXPECT_EQ(curve.EndTime(), 2);
    // Smoothing through the peak at 1 must not rise above 2 or dip below 0.
    for (float time = 0; time <= 2; time += 0.05f) {
        EXPECT_LE(curve.Evaluate(time), 2.0f) << time;
        EXPECT_GE(curve.Evaluate(time), 0.0f) << time;
    }
}

TEST(Curve, MayBeWrittenAsAnEaseOrAConstant) {
    EXPECT_EQ(Curve::FromData(DataNode("OutBack")).Evaluate(0.5f), Evaluate(Ease::OutBack, 0.5f));
    EXPECT_EQ(Curve::FromData(DataNode("0.25")).Evaluate(7), 0.25f);
    EXPECT_EQ(Curve().Evaluate(1), 0);
    // Key times that run backwards are refused.
    EXPECT_THROW(Curve::FromData(Keys({{1, 0}, {0.5f, 1}})), ContentError);
}

}  // namespace
