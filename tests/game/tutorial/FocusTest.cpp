/*
 * Checks the tutorial's overlay: the pointer beside a target, the hit area with its opening, the
 * layer that pulses dark and the layer that cuts holes. Targets are found by tag, either the real
 * photo button or boxes built on a canvas for the test. Tutorial steps are built in code or taken
 * from the flow's data, performed, and given some time through Play, after which the rectangles
 * and states on screen are compared. The overlay is loaded by the first focus, so each test
 * performs that before it touches the controller. Tests that leave a focus up hide it again at the
 * end.
 */
#include <fmt/format.h>

#include "bake/Bake.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/scene/Scenes.h"
#include "game/app/input/InputManager.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "game/tutorial/steps/GameSteps.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/BuildObject.h"
#include "support/PlayTest.h"

namespace {

using namespace Ombrel::Tutorial;

std::shared_ptr<FocusAction> FirstFocus();

class Focus : public PlayTest {
protected:
    /// The home with the overlay loaded by the flow's first pointer, and nothing focused.
    void OverlayWithoutFocus() {
        Play("wait-view SanctuaryScreen\nwait 1");
        FirstFocus()->Perform();
        // Half a second is longer than the pointer's delay, which is over after 0.4 seconds at the
        // latest, so there is a complete focus to hide.
        Play("wait 0.5");
        HideFocus();
    }
};

/// Objects of a canvas as large as a 1280 x 720 window, written as a scene's children.
Handle<SceneObject> OnACanvas(const std::string& children) {
    // The text is pasted into a list, so several children have to be separated by commas.
    return BuildObject("{components: [Canvas: {referenceSize: [1280, 720]}], children: [" + children + "]}");
}

/// The guide's first pointer, at the HUD's photo button, as the flow's data has it.
std::shared_ptr<FocusAction> FirstFocus() {
    for (const auto& action : Assets::Load<TutorialData>("Step01_Home")->Actions()) {
        // Actions of other kinds are passed over, and the first focus in the data's order is
        // taken. Null means that the step has none.
        if (auto focus = std::dynamic_pointer_cast<FocusAction>(action)) return focus;
    }
    return nullptr;
}

/// The pointer on show, if one is.
Handle<VOSKTutorialArrow> ShownPointer() {
    Handle<VOSKTutorialArrow> pointer;
    // The controller must exist already, so the overlay has to be loaded before this is called.
    // Pointers that are not in use stay in the scene inactive, which is why the active flag
    // decides.
    for (const auto& each : VOSKTutorialViewController::Get()->Object().FindAll("Arrows/Pointer")) {
        if (each->IsActiveSelf()) pointer = each->GetComponent<VOSKTutorialArrow>();
    }
    return pointer;
}

TEST_F(Focus, InputIsOffWhileThePointerWaitsAndComesBackWhenTheRoutinesAreStoppedMeanwhile) {
    Play("wait-view SanctuaryScreen\nwait 1");
    const auto focus = FirstFocus();
    ASSERT_TRUE(focus);
    // Read afresh on each call, since the state changes while the test plays.
    const auto input = [] { return InputManager::Instance()->InputEnabled(); };

    focus->Perform();
    Play("wait 0.1");
    EXPECT_FALSE(input()) << "the pointer's delay holds input";
    Play("wait 0.3");
    EXPECT_TRUE(input()) << "and gives it back once the pointer shows";
    HideFocus();

    // A soft reboot stops every routine of the tutorial manager, here in the middle of the delay.
    focus->Perform();
    Play("wait 0.1");
    ASSERT_FALSE(input());
    // Input has to come back at once: no time is played between the stop and the check. A routine
    // cut off in its delay never reaches its own last step, so the release cannot depend on that
    // step.
    NUFManager::Get()->StopAllRoutines();
    EXPECT_TRUE(input());
    HideFocus();
}

TEST_F(Focus, ATouchOutsideReachesNothingAndDarkensAndShakesTheTargetAtMostOnceInThreeAndAHalfSeconds) {
    Play("wait-view SanctuaryScreen\nwait 1");
    FirstFocus()->Perform();
    Play("wait 0.5");
    const auto target = TutorialTarget::GetTarget("HUD.PhotoButton", -1, false);
    ASSERT_TRUE(target);
    // The resting place is noted before the first touch, to tell the shake from it and to see that
    // the target returns.
    const Vec3 rest = target->Object().LocalPosition();
    const auto darkness = [] {
        float most = 0;
        // Takes the darkest of all such layers in the loaded scenes, so the test need not know
        // which of them pulses.
        for (const auto& layer : Scenes::FindComponents<TutorialDarkenator>()) most = std::max(most, layer->Alpha());
        return most;
    };

    // A tap in the middle of the screen, away from the button. The check falls 0.6 seconds into a
    // pulse of 1.5, while it is still dark.
    Play("tap 640,360\nwait 0.6");
    EXPECT_GT(darkness(), 0.5f);
    EXPECT_NE(target->Object().LocalPosition(), rest) << "it shakes";
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "SanctuaryScreen");
    EXPECT_TRUE(FlowManager::Instance()->PopupStack().empty()) << "the touch reached nothing beneath";
    Play("wait 1.2");
    EXPECT_LT(darkness(), 0.01f) << "a pulse lasts 1.5 seconds";
    EXPECT_EQ(target->Object().LocalPosition(), rest);

    // This tap comes 1.8 seconds after the first, within the 3.5 seconds, and starts nothing.
    Play("tap 640,360\nwait 0.6");
    EXPECT_LT(darkness(), 0.01f) << "too soon after the last";
    // The third tap comes 0.6 + 1.2 + 0.6 + 1.5 = 3.9 seconds after the first but only 2.1 after
    // the second. That it pulses shows that a refused touch does not restart the wait.
    Play("wait 1.5\ntap 640,360\nwait 0.6");
    EXPECT_GT(darkness(), 0.5f) << "3.5 seconds after the last";
    HideFocus();
}

TEST_F(Focus, TheOpeningFollowsATargetThatMoves) {
    Play("wait-view SanctuaryScreen\nwait 1");
    FirstFocus()->Perform();
    Play("wait 0.5");
    const auto target = TutorialTarget::GetTarget("HUD.PhotoButton", -1, false);
    ASSERT_TRUE(target);
    const auto opening = VOSKTutorialViewController::Get()->NUFHitArea()->Opening();
    const auto screenRect = [](SceneObject& object) { return RectTransform::Of(object).ScreenRect(); };
    const Rect before = screenRect(*opening);
    // The opening has to match the target before the move, or the comparison afterwards would
    // prove little.
    EXPECT_NEAR(before.x, screenRect(target->Object()).x, 1.0f);

    RectTransform& moving = RectTransform::Of(target->Object());
    moving.SetAnchoredPosition(moving.AnchoredPosition() + Vec2(-200, 120));
    // Gives the overlay time to follow, since the target is moved without telling it.
    Play("wait 0.1");
    const Rect after = screenRect(*opening);
    // Well over half of the 200 moved is asked for here; the two checks below then tie the opening
    // to the target within one unit.
    EXPECT_GT(std::abs(after.x - before.x), 100.0f) << "the opening moved with it";
    EXPECT_NEAR(after.x, screenRect(target->Object()).x, 1.0f);
    EXPECT_NEAR(after.y, screenRect(target->Object()).y, 1.0f);
    HideFocus();
}

TEST_F(Focus, ThePulseLayerCutsOneHoleOfItsTargetsShapeAndDarkensRoundTheTargetThatTheOverlayIsGiven) {
    Play("wait-view SanctuaryScreen\nwait 1");
    FirstFocus()->Perform();
    Play("wait 0.5");
    const auto targets = BuildObject(
        "{components: [Canvas: {referenceSize: [1280, 720]}], children: ["
        "{name: Box, anchor: bottom-left, pivot: [0, 0], offset: [100, 200], size: [200, 60], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Box}]},"
        "{name: Round, anchor: bottom-left, pivot: [0, 0], offset: [400, 200], size: [80, 80], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Round, shape: Circle}]},"
        "{name: Wide, anchor: bottom-left, pivot: [0, 0], offset: [600, 200], size: [300, 80], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Wide, shape: Box2}]}]}");
    Play("wait 0.1");
    const auto controller = VOSKTutorialViewController::Get();
    ASSERT_TRUE(controller);
    TutorialDarkenator& layer = *controller->Darkenator();
    // Gives a word for the case without a hole, so a mismatch can be printed and no null is
    // followed.
    const auto hole = [&] { return layer.ShownHole() ? layer.ShownHole()->Name() : std::string("none"); };

    // The box comes back after the wide one to show that the hole before it is put away. A tag
    // without a target falls back to the box hole.
    for (const auto& [tag, expected] : {std::pair{"Test.Box", "BoxHole"},
                                        {"Test.Round", "CircleHole"},
                                        {"Test.Wide", "BoxHole2"},
                                        {"Test.Box", "BoxHole"},
                                        {"No.Such", "BoxHole"}}) {
        layer.SetTarget(tag, -1);
        Play("wait 0.05");
        EXPECT_EQ(hole(), expected) << tag << ": exactly one hole shows, of the target's shape";
    }

    // Round a target whose object is hidden the hole leaves the screen.
    layer.SetTarget("Test.Wide", -1);
    Play("wait 0.05");
    const auto holeRect = [&] { return RectTransform::Of(*layer.ShownHole()).ScreenRect(); };
    // The hole is on screen while the target is visible, so its later place is the result of
    // hiding the object.
    EXPECT_GT(holeRect().x, 0.0f);
    targets->FindAll("Wide").at(0)->SetActive(false);
    Play("wait 0.05");
    // Hiding also changes the kind of hole: the wide target had BoxHole2, and without a visible
    // target the plain one is used.
    EXPECT_EQ(hole(), "BoxHole");
    EXPECT_LT(holeRect().x, -500.0f);

    // From here the controller gives the layer its target, and it also notes that touches outside
    // should darken.
    controller->SetDarkenateTarget(TutorialTarget::GetTarget("Test.Box", -1, false), "Test.Box", -1);
    EXPECT_TRUE(controller->DarkenatesOnInput());
    EXPECT_EQ(layer.CurrentTargetTag(), "Test.Box");
    layer.ShowSolid();
    EXPECT_EQ(layer.Alpha(), 1.0f);
    ASSERT_TRUE(layer.Pulse());
    EXPECT_FALSE(layer.Pulse()) << "too soon after the last";
    // No time is played between these calls, so the next Pulse can start only because this one
    // clears the wait.
    layer.HideTweens();
    EXPECT_TRUE(layer.Pulse()) << "stopping the pulse lets the next one start at once";

    // Dismissing undoes all of it at once: the flag, the darkness, the hole and the target.
    controller->DismissDarkenateTarget();
    EXPECT_FALSE(controller->DarkenatesOnInput());
    EXPECT_EQ(layer.Alpha(), 0.0f);
    EXPECT_EQ(hole(), "none");
    EXPECT_FALSE(layer.CurrentTarget());
    // The pulse before was started a moment ago, so this would be refused if dismissing had left
    // the timer running.
    EXPECT_TRUE(layer.Pulse()) << "hiding resets the pulse's timer";
    // Ends the pulse that the line above has just started.
    layer.Hide();
    HideFocus();
}

/// Builds a step of that class with its settings written as in the tutorial data, and runs it.
template <class Step>
void Perform(std::string_view settings = "{}") {
    auto step = std::make_shared<Step>();
    // The settings must be in place before the step is performed, since it reads its target tag
    // and kind of pointer from them.
    LoadFields(*step, Bake::ParseYaml(settings, "test"));
    step->Perform();
}

TEST_F(Focus, ArrowStepsShowPointersAndSwipesAtOnceAndTheHitAreaStepsLockAndUnlockTheTarget) {
    Play("wait-view SanctuaryScreen\nwait 1");
    FirstFocus()->Perform();
    Play("wait 0.5");
    HideFocus();
    const auto controller = VOSKTutorialViewController::Get();
    ASSERT_TRUE(controller);
    const auto& arrows = controller->Arrows();

    Perform<VOSKShowArrowAction>("{targetTag: HUD.PhotoButton}");
    // The second step adds to the first: both name the same target, and the pointer stays when the
    // swipe appears.
    Perform<VOSKShowArrowAction>("{targetTag: HUD.PhotoButton, pointerType: Swipe, orientation: Left}");
    Play("wait 0.5");
    EXPECT_EQ(arrows->ShownCount(), 2) << "a pointer and a swipe";
    const auto swipe = controller->Object().FindAll("Arrows/Swipe").at(0);
    ASSERT_TRUE(swipe && swipe->IsActiveSelf());
    // The swipe has a child for each direction, and just the one that was asked for may be active.
    EXPECT_TRUE(swipe->Find("Left")->IsActiveSelf() && !swipe->Find("Up")->IsActiveSelf());
    const auto target = TutorialTarget::GetTarget("HUD.PhotoButton", -1, false);
    const Rect over = RectTransform::Of(*swipe).ScreenRect(), button = RectTransform::Of(*target).ScreenRect();
    EXPECT_NEAR(over.x, button.x, 1.0f) << "the swipe lies over its target";
    EXPECT_NEAR(over.width, button.width, 1.0f);
    // The picture is taken only when this variable names a folder, so a normal run writes none.
    if (const char* pictures = std::getenv("VELMORA_TEST_PICTURES")) {
        Play(std::string("shot ") + pictures + "/tutorial-swipe.jpg");
    }

    // One hide step takes away pointer and swipe together.
    Perform<VOSKHideArrowAction>();
    EXPECT_EQ(arrows->ShownCount(), 0);

    const auto& hitArea = controller->NUFHitArea();
    Perform<VOSKLockNUFHitArea>("{targetTag: HUD.PhotoButton}");
    EXPECT_TRUE(hitArea->IsShown());
    // The hit area must hold the very target that the tag finds, not merely be shown.
    EXPECT_EQ(hitArea->Target(), target);
    Perform<VOSKUnlockNUFHitArea>();
    EXPECT_FALSE(hitArea->IsShown());
}

TEST_F(Focus, EachPointerStandsBesideItsTargetOnTheSideThatItsStepNamesWithoutCoveringIt) {
    OverlayWithoutFocus();
    // In the middle of the window, with room on every side.
    const auto targets = OnACanvas(
        "{name: Free, anchor: bottom-left, pivot: [0, 0], offset: [500, 300], size: [200, 60], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Free}]}");
    Play("wait 0.1");
    const auto target = TutorialTarget::GetTarget("Test.Free", -1, false);
    ASSERT_TRUE(target);
    const Rect button = RectTransform::Of(*target).ScreenRect();
    // Orientation is the side on which the pointer stands, and arrow is the child that shows
    // there. Above and below, the arrow points back at the target, so Above goes with Down.
    struct Case {
        std::string_view orientation, arrow;
        bool beside;  // left or right of the target, rather than above or below it
    };
    for (const Case& c : {Case{"Above", "Down", false}, Case{"Below", "Up", false}, Case{"Left", "Left", true},
                          Case{"Right", "Right", true}}) {
        SCOPED_TRACE(c.orientation);
        Perform<VOSKShowArrowAction>("{targetTag: Test.Free, orientation: " + std::string(c.orientation) + "}");
        Play("wait 0.2");
        const auto pointer = ShownPointer();
        ASSERT_TRUE(pointer);
        const auto arrow = pointer->Object().Find(c.arrow);
        ASSERT_TRUE(arrow && arrow->IsActiveSelf());
        const Rect at = RectTransform::Of(*arrow).ScreenRect();
        EXPECT_FALSE(at.Overlaps(button));
        // From the target's centre at (600, 330) to the arrow's. Y grows upwards, so a pointer
        // above gives a positive y.
        const Vec2 away = at.Centre() - button.Centre();
        if (c.orientation == "Above") EXPECT_GT(away.y, 0);
        if (c.orientation == "Below") EXPECT_LT(away.y, 0);
        if (c.orientation == "Left") EXPECT_LT(away.x, 0);
        if (c.orientation == "Right") EXPECT_GT(away.x, 0);
        // The axis across the chosen side must be level: left and right keep the height of the
        // target's middle, above and below its x.
        EXPECT_NEAR(c.beside ? away.y : away.x, 0, 1.0f) << "in line with the target's middle";
        // Hidden before the next round, so that ShownPointer finds just the pointer of that case.
        Perform<VOSKHideArrowAction>();
    }
}

TEST_F(Focus, APointerThatWouldCoverALabelOrLeaveTheWindowStandsOnTheFirstSideClearOfBoth) {
    OverlayWithoutFocus();
    // A button with a label just above it, and one at the window's foot.
    const auto targets = OnACanvas(
        "{name: Labelled, anchor: bottom-left, pivot: [0, 0], offset: [500, 300], size: [200, 60], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Labelled}]},"
        "{name: Label, anchor: bottom-left, pivot: [0, 0], offset: [450, 380], size: [300, 60], style: Body, "
        "text: \"Boost\"},"
        "{name: Low, anchor: bottom-left, pivot: [0, 0], offset: [900, 10], size: [200, 60], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Low}]}");
    Play("wait 0.1");
    struct Case {
        std::string_view tag, named, stands, arrow;
    };
    // The button ends at y = 360 and the label begins at 380, so a pointer above would cover it
    // and goes below. On the left it stays, since the label lies higher. The low button starts at
    // y = 10, which leaves no room beneath, so its pointer goes above.
    for (const Case& c : {Case{"Test.Labelled", "Above", "Below", "Up"}, Case{"Test.Labelled", "Left", "Left", "Left"},
                          Case{"Test.Low", "Below", "Above", "Down"}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.tag, c.named));
        Perform<VOSKShowArrowAction>(fmt::format("{{targetTag: {}, orientation: {}}}", c.tag, c.named));
        Play("wait 0.2");
        const auto pointer = ShownPointer();
        ASSERT_TRUE(pointer);
        // The side reported by the pointer is checked as well as the arrow shown, since both have
        // to follow the change of side.
        EXPECT_EQ(EnumName(pointer->Side()), c.stands);
        const auto arrow = pointer->Object().Find(std::string(c.arrow));
        ASSERT_TRUE(arrow && arrow->IsActiveSelf());
        const Rect at = RectTransform::Of(*arrow).ScreenRect();
        // Checked in all cases, also for the low button, whose pointer must not cover the label
        // either.
        EXPECT_FALSE(at.Overlaps(RectTransform::Of(*targets->FindAll("Label").at(0)).ScreenRect()));
        // Zero is the window's lower edge, so a negative y would mean that part of the arrow is
        // cut off.
        EXPECT_GE(at.y, 0);
        Perform<VOSKHideArrowAction>();
    }
}

TEST_F(Focus, TheHoleLayerCutsAHoleRoundEachTargetAndAListReplacesTheHolesBefore) {
    OverlayWithoutFocus();
    const auto targets = BuildObject(
        "{components: [Canvas: {referenceSize: [1280, 720]}], children: ["
        "{name: A, anchor: bottom-left, pivot: [0, 0], offset: [100, 200], size: [100, 60], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Row, isArrayElement: true}]},"
        "{name: B, anchor: bottom-left, pivot: [0, 0], offset: [300, 200], size: [100, 60], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Row, isArrayElement: true, shape: Box2}]},"
        "{name: C, anchor: bottom-left, pivot: [0, 0], offset: [500, 200], size: [100, 60], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Row, isArrayElement: true}]},"
        "{name: D, anchor: bottom-left, pivot: [0, 0], offset: [700, 400], size: [80, 80], components: "
        "[Ombrel::Tutorial::TutorialTarget: {targetTag: Test.One}]}]}");
    Play("wait 0.1");
    const auto controller = VOSKTutorialViewController::Get();
    ASSERT_TRUE(controller);
    const auto& layer = controller->VOSKDarkenator();
    const auto step = [](std::string_view settings) {
        auto action = std::make_shared<VOSKShowDarkenatorAction>();
        LoadFields(*action, Bake::ParseYaml(settings, "test"));
        action->Perform();
    };
    // True when the hole reaches past the target on all four sides. For A, which spans x from 100
    // to 200, the hole has to begin left of 100 and end right of 200.
    const auto near = [&](SceneObject& hole, std::string_view name) {
        const Rect a = RectTransform::Of(hole).ScreenRect();
        const Rect b = RectTransform::Of(*targets->FindAll(name).at(0)).ScreenRect();
        return a.x < b.x && a.x + a.width > b.x + b.width && a.y < b.y && a.y + a.height > b.y + b.height;
    };

    // Three elements share one tag, and count takes them in order, so the holes come back as A, B
    // and C.
    step("{targetTag: Test.Row, count: 3}");
    Play("wait 0.05");
    auto holes = layer->ShownHoles();
    ASSERT_EQ(holes.size(), 3u);
    EXPECT_TRUE(near(*holes[0], "A"));
    EXPECT_TRUE(near(*holes[1], "B"));
    EXPECT_TRUE(near(*holes[2], "C"));
    // The shape picks the sprite here, while the pulse layer switches between separate hole
    // objects.
    EXPECT_EQ(holes[1]->GetComponent<ImageGraphic>()->GetSprite()->Name(), "circle") << "a Box2 target is round";
    EXPECT_EQ(holes[0]->GetComponent<ImageGraphic>()->GetSprite()->Name(), "round");

    // With clearPrevious false the three holes stay and this one is put at the end, where index 3
    // finds it.
    step("{targetTag: Test.One, clearPrevious: false}");
    Play("wait 0.05");
    holes = layer->ShownHoles();
    ASSERT_EQ(holes.size(), 4u) << "a single target adds its hole to the others";
    EXPECT_TRUE(near(*holes[3], "D"));

    // A hidden target's hole stays where it was.
    const Rect before = RectTransform::Of(*holes[3]).ScreenRect();
    targets->FindAll("D").at(0)->SetActive(false);
    Play("wait 0.05");
    EXPECT_EQ(layer->ShownHoles().size(), 4u);
    EXPECT_EQ(RectTransform::Of(*holes[3]).ScreenRect().x, before.x);

    // Giving a count makes this a list even with a single element, so clearPrevious: false has no
    // effect and the four holes shrink to one.
    step("{targetTag: Test.Row, count: 1, clearPrevious: false}");
    Play("wait 0.05");
    holes = layer->ShownHoles();
    ASSERT_EQ(holes.size(), 1u) << "a list always replaces the holes before it";
    EXPECT_TRUE(near(*holes[0], "A"));

    std::make_shared<VOSKHideDarkenatorAction>()->Perform();
    // Checked without playing any time, so the holes have to be gone as soon as the step has been
    // performed.
    EXPECT_TRUE(layer->ShownHoles().empty());
}

}  // namespace
