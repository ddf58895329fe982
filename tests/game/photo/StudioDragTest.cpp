// Telling a tap, a double tap and a drag apart on the studio's cat handles.

#include "engine/input/Input.h"
#include "engine/render/WindowEvent.h"
#include "engine/scene/SceneObject.h"
#include "game/photo/studio/PhotoCustomiseDragManager.h"
#include "support/EngineTest.h"

namespace {

using Kind = WindowEvent::Kind;

/// What the recogniser decided, and nothing else.
class Recorder : public PhotoCustomiseDragManager {
public:
    struct Counts {
        int drags = 0, taps = 0, doubleTaps = 0;
    };

    // The three overrides replace the manager's own reactions with counting, so a decision has no
    // effect on a photo.
    void OnDragBegin(Handle<PhotoCustomiseDragButton>) override { ++seen.drags; }
    void DragItemOnClick(Handle<PhotoCustomiseDragButton>) override { ++seen.taps; }
    void DragItemOnDoubleTapped(Handle<PhotoCustomiseDragButton>) override { ++seen.doubleTaps; }

    Counts seen;
};

class StudioDrag : public EngineTest {
protected:
    StudioDrag() {
        const auto object = Build("{name: Handles}");
        m_recorder = object->AddComponent<Recorder>();
        m_button = object->AddComponent<PhotoCustomiseDragButton>();
    }

    // Feeds the event in at the window's end of the input path; it takes a frame to reach the
    // recogniser.
    static void Finger(Kind kind, Vec2 position) { Input::Feed({.kind = kind, .position = position}); }

    /// A press on the handle, which is what starts the recogniser watching.
    void Press(Vec2 at = Start) {
        Finger(Kind::FingerDown, at);
        // The press has to be in the input state before observation begins.
        RunFrames(1);
        m_recorder->StartObservingButton(m_button);
    }

    static constexpr Vec2 Start{500, 300};

    Handle<Recorder> m_recorder;
    Handle<PhotoCustomiseDragButton> m_button;
};

// A tap cannot be told from the first half of a double tap until the wait is over. 0.1 s after
// lifting nothing is reported; 0.4 s after, the tap is.
TEST_F(StudioDrag, AQuickPressIsATapOnceTheWindowForASecondHasPassed) {
    Press();
    RunSeconds(0.1);
    Finger(Kind::FingerUp, Start);
    RunSeconds(0.1);
    EXPECT_EQ(m_recorder->seen.taps, 0) << "still waiting for a second tap";
    RunSeconds(0.3);
    EXPECT_EQ(m_recorder->seen.taps, 1);
    EXPECT_EQ(m_recorder->seen.drags, 0);
    EXPECT_EQ(m_recorder->seen.doubleTaps, 0);
}

TEST_F(StudioDrag, HoldingStillPastThePickupTimeOrMovingTheDragDistanceBeginsADrag) {
    struct Case {
        double holdSeconds;
        float move;
        int drags;
    };
    // Either cause is enough: 0.35 s held still is a drag and 0.2 s is not, while 20 pixels begin
    // one after a short hold and 19 do not.
    for (const Case& press : {Case{0.35, 0, 1}, Case{0.2, 0, 0}, Case{0.1, 20, 1}, Case{0.1, 19, 0}}) {
        m_recorder->seen = {};
        Press();
        if (press.move > 0) {
            Finger(Kind::FingerMoved, Start + Vec2(press.move, 0));
            RunFrames(2);
        }
        RunSeconds(press.holdSeconds);
        Finger(Kind::FingerUp, Start);
        // Outlasts the double-tap wait, so a pending tap is counted before the checks and cannot
        // leak into the next case.
        RunSeconds(0.5);
        EXPECT_EQ(m_recorder->seen.drags, press.drags) << press.holdSeconds << " s, " << press.move << " px";
        // A press ends as a drag or a tap, not both and not neither.
        EXPECT_EQ(m_recorder->seen.taps, 1 - press.drags) << press.holdSeconds << " s, " << press.move << " px";
    }
}

TEST_F(StudioDrag, ASecondTouchNearTheFirstSoonAfterIsADoubleTapAndOneFarAwayIsNothing) {
    struct Case {
        Vec2 second;
        int doubleTaps;
    };
    // (6, 8) is 10 pixels from the first touch and near enough. At 30 pixels the pair is dropped
    // altogether, without even a single tap.
    for (const Case& second : {Case{Start + Vec2(6, 8), 1}, Case{Start + Vec2(30, 0), 0}}) {
        m_recorder->seen = {};
        Press();
        Finger(Kind::FingerUp, Start);
        RunSeconds(0.1);
        // The second press comes before the waiting check looks again, and starts no observation of its own.
        Finger(Kind::FingerDown, second.second);
        m_recorder->StartObservingButton(m_button);
        RunFrames(1);
        Finger(Kind::FingerUp, second.second);
        RunSeconds(0.5);
        EXPECT_EQ(m_recorder->seen.doubleTaps, second.doubleTaps);
        EXPECT_EQ(m_recorder->seen.taps, 0);
        EXPECT_EQ(m_recorder->seen.drags, 0);
    }
}

}  // namespace
