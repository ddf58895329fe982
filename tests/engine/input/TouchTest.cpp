// What a frame says about a finger: where it is, how far it moved, and where it stood as the frame began.

#include "engine/input/Input.h"
#include "engine/render/WindowEvent.h"
#include "support/EngineTest.h"

namespace {

using Kind = WindowEvent::Kind;
using Touches = EngineTest;

TEST_F(Touches, ARawPositionIsWhereTheFingerStoodBeforeThisFramesMoves) {
    Input::Feed({.kind = Kind::FingerDown, .position = {100, 50}});
    RunFrames(1);
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].rawPosition, Vec2(100, 50));

    Input::Feed({.kind = Kind::FingerMoved, .position = {110, 50}});
    Input::Feed({.kind = Kind::FingerMoved, .position = {130, 60}});
    RunFrames(1);
    const Touch& moved = Input::Touches()[0];
    EXPECT_EQ(moved.rawPosition, Vec2(100, 50));
    EXPECT_EQ(moved.position, Vec2(130, 60));
    EXPECT_EQ(moved.rawPosition + moved.delta, moved.position);

    RunFrames(1);
    EXPECT_EQ(Input::Touches()[0].rawPosition, Vec2(130, 60));
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(0));
}

}  // namespace
