// The tutorial library's own overlay views, the hit area's frame round a target, the target registry and the steps
// that act on a target.

#include "bake/Bake.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/overlay/TutorialViewController.h"
#include "game/tutorial/steps/GameSteps.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Tutorial;

/// Builds a step of that class with its settings written as in the tutorial data, and runs it.
template <class Step>
void Perform(std::string_view settings = "{}") {
    // The step is not kept after this call, so the tests judge it by what it leaves behind in the
    // views, the targets or the log.
    auto step = std::make_shared<Step>();
    LoadFields(*step, Bake::ParseYaml(settings, "test"));
    step->Perform();
}

// Both targets are placed from the bottom left with a pivot of zero, so offset and size are the
// very numbers expected later: Box covers 100, 200, 200, 60 and Wide 400, 900, 300, 80. Box has a
// Button and the default shape, Wide has another shape and no control. The indentation must fit
// the children list of Space, into which the text is inserted.
constexpr std::string_view Targets = R"(
      - {name: Box, anchor: bottom-left, pivot: [0, 0], offset: [100, 200], size: [200, 60], components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Box}, Button]}
      - {name: Wide, anchor: bottom-left, pivot: [0, 0], offset: [400, 900], size: [300, 80], components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Wide, shape: Box2}]})";

// Builds small scenes from text, without the game, so the overlay's views can be measured against
// known numbers. The two builders share the space, the targets and the darkening layer, and differ
// in who drives that layer: the library's controller or the game's hit area.
class OverlayViews : public EngineTest {
protected:
    /// The two targets, a darkening layer and the views, in a 1000 by 2000 space that holds those components.
    Handle<SceneObject> BuildSpace(std::string_view components, std::string_view views) {
        // The scene is joined from pieces of YAML, where indentation decides the parent. The views
        // passed in must therefore start with a new line and indent their entries like Pulse, or
        // they would end up under another object.
        return Build(std::string(R"(
name: Root
components: [Canvas: {referenceSize: [1000, 2000]}]
children:
  - name: Space
    anchor: bottom-left
    pivot: [0, 0]
    size: [1000, 2000]
    components: )") + std::string(components) +
                     "\n    children:" + std::string(Targets) + R"(
      - name: Pulse
        alpha: 0
        components: [Ombrel::Tutorial::TutorialDarkenator: {borderPadding: 10, darkenatorBoxHole: BoxHole, darkenatorCircleHole: CircleHole, darkenatorBoxHole2: BoxHole2, colourGroup: .}]
        children: [{name: BoxHole}, {name: CircleHole}, {name: BoxHole2}])" +
                     std::string(views));
    }

    /// The library's controller with the darkening layer and one arrow template.
    Handle<SceneObject> BuildLibraryViews() {
        // The controller sits on Space itself and names the layer and the arrows, which are
        // children of Space. The single Arrow serves as the template and as the first arrow in
        // use.
        return BuildSpace("[Ombrel::Tutorial::TutorialViewController: {darkenator: Pulse, arrows: Arrows}]", R"(
      - name: Arrows
        components: [Ombrel::Tutorial::TutorialArrowController: {highlightTemplate: Arrow}]
        children:
          - name: Arrow
            components: [Ombrel::Tutorial::TutorialArrow: {upArrow: Up, downArrow: Down, leftArrow: Left, rightArrow: Right}]
            children: [{name: Up}, {name: Down}, {name: Left}, {name: Right}])");
    }

    /// The game's hit area, pulsing the darkening layer.
    Handle<SceneObject> BuildHitArea() {
        // Space gets no controller here, so the tests call the hit area directly. It starts
        // inactive, which makes Show responsible for bringing it up.
        return BuildSpace("[]", R"(
      - name: HitArea
        active: false
        components: [Ombrel::Tutorial::VOSKNUFHitArea: {rect: Hole, hitAreaDarkenator: Pulse, top: Top, bottom: Bottom, left: Left, right: Right}]
        children: [{name: Hole}, {name: Top}, {name: Bottom}, {name: Left}, {name: Right}])");
    }
};

/// Where an object stands in the 1000 by 2000 space, from its bottom left.
Rect InSpace(SceneObject& object, SceneObject& space) {
    // The window need not be 1000 by 2000, so the rectangle goes from the screen into the local
    // units of the space. Local points count from the pivot; subtracting the rectangle's Min makes
    // them count from the bottom left.
    const Rect screen = RectTransform::Of(object).ScreenRect();
    const RectTransform& rect = RectTransform::Of(space);
    const Vec2 min = *rect.ScreenToLocal(screen.Min()) - rect.GetRect().Min();
    const Vec2 max = *rect.ScreenToLocal(screen.Max()) - rect.GetRect().Min();
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Half a unit of tolerance absorbs the rounding of the way to the screen and back.
void ExpectRect(const Rect& actual, const Rect& expected, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.5f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.5f) << what;
}

TEST_F(OverlayViews, TheLibraryControllerStartsHiddenAndItsArrowsMultiplyCoverTheirTargetsAndHideTogether) {
    const auto root = BuildLibraryViews();
    RunFrames();
    SceneObject& space = *root->Find("Space");
    const auto controller = TutorialViewController::Instance();
    ASSERT_EQ(&controller->Object(), &space) << "the one placed in the scene";
    const auto& arrows = controller->Arrows();
    // The list has an entry before any arrow was asked for, because the template itself is the
    // first instance.
    EXPECT_FALSE(arrows->Instances().at(0)->Object().IsActiveSelf()) << "hidden from the start";
    EXPECT_EQ(controller->Darkenator()->Alpha(), 0.0f);

    Perform<ShowArrowAction>("{targetTag: Test.Box, orientation: Below}");
    // The first arrow is still in use, so a second one is needed and the template has to be
    // copied.
    Perform<ShowArrowAction>("{targetTag: Test.Wide, orientation: Left}");
    RunFrames();
    ASSERT_EQ(arrows->Instances().size(), 2u) << "the second arrow is a copy of the template";
    SceneObject& first = arrows->Instances()[0]->Object();
    SceneObject& second = arrows->Instances()[1]->Object();
    EXPECT_TRUE(first.IsActiveSelf() && second.IsActiveSelf());
    ExpectRect(InSpace(first, space), {100, 200, 200, 60}, "the arrow view covers its target");
    ExpectRect(InSpace(second, space), {400, 900, 300, 80}, "and the copy its own");
    // Joins the names of all visible directions, so an arrow showing two at once would give
    // "UpDown" and fail the comparison.
    const auto shown = [](SceneObject& arrow) {
        std::string names;
        for (const char* name : {"Up", "Down", "Left", "Right"}) {
            if (arrow.Find(name)->IsActiveSelf()) names += name;
        }
        return names;
    };
    EXPECT_EQ(shown(first), "Up") << "below the target the arrow points up";
    EXPECT_EQ(shown(second), "Left");

    // A target that hides sends its arrow off screen until it shows again.
    space.Find("Box")->SetActive(false);
    // The arrows follow their targets as frames run, so each change to a target needs a frame
    // before its arrow is measured.
    RunFrames();
    // The space begins at 0, so a position below -500 lies well outside it. The arrow is moved
    // away rather than switched off.
    EXPECT_LT(InSpace(first, space).x, -500.0f);
    space.Find("Box")->SetActive(true);
    RunFrames();
    ExpectRect(InSpace(first, space), {100, 200, 200, 60}, "back over its target");

    // No frame runs before the check: hiding takes effect at once.
    Perform<HideArrowAction>();
    EXPECT_FALSE(first.IsActiveSelf() || second.IsActiveSelf()) << "every arrow hides";
    // Both arrows are hidden now, so the first is taken again and the list stays at two. No
    // orientation is given, and the default shows Down.
    Perform<ShowArrowAction>("{targetTag: Test.Wide}");
    EXPECT_EQ(arrows->Instances().size(), 2u) << "a hidden arrow is reused";
    EXPECT_EQ(shown(first), "Down");

    controller->HideAll();
    EXPECT_FALSE(first.IsActiveSelf());
}

TEST_F(OverlayViews, TheLibraryDarknessShowsInFullRoundItsTargetAndAMissingTargetDarkensNothing) {
    const auto root = BuildLibraryViews();
    RunFrames();
    SceneObject& space = *root->Find("Space");
    TutorialDarkenator& layer = *TutorialViewController::Instance()->Darkenator();

    Perform<ShowDarkenatorAction>("{targetTag: Test.Wide}");
    RunFrames();
    EXPECT_EQ(layer.Alpha(), 1.0f);
    ASSERT_TRUE(layer.ShownHole());
    // The target's shape, Box2, selects the hole. A target of the default shape would not use this
    // one.
    EXPECT_EQ(layer.ShownHole()->Name(), "BoxHole2");
    // The border padding of 10 is added on each side: 400 - 10 = 390, 900 - 10 = 890, 300 + 20 =
    // 320 and 80 + 20 = 100.
    ExpectRect(InSpace(*layer.ShownHole(), space), {390, 890, 320, 100}, "the hole, with the padding round it");

    Perform<HideDarkenatorAction>();
    // Both are reset at once, without a frame. The layer is thus dark-free before the failing call
    // below, which must leave it so.
    EXPECT_EQ(layer.Alpha(), 0.0f);
    EXPECT_FALSE(layer.ShownHole());

    Perform<ShowDarkenatorAction>("{targetTag: No.Such}");
    // The log is counted from the start of the test, so this miss makes one and the arrow's miss
    // below makes two.
    EXPECT_EQ(Logged("Unable to find tutorial target with id No.Such and index -1"), 1);
    EXPECT_EQ(layer.Alpha(), 0.0f) << "no darkness without its hole";
    Perform<ShowArrowAction>("{targetTag: No.Such}");
    EXPECT_EQ(Logged("Unable to find tutorial target with id No.Such and index -1"), 2);
    EXPECT_FALSE(TutorialViewController::Instance()->Arrows()->Instances().at(0)->Object().IsActiveSelf());
}

TEST_F(OverlayViews, TargetStepsShowHideAndLockTheirTargetAndDoNothingWithoutOne) {
    const auto root = BuildLibraryViews();
    RunFrames();
    SceneObject& box = *root->Find("Space")->Find("Box");
    const auto button = box.GetComponent<Button>();

    Perform<SetActiveAction>("{targetTag: Test.Box, isActive: false}");
    EXPECT_FALSE(box.IsActiveSelf());
    // A hidden target leaves the registry, so that no step finds it until its screen shows it again.
    Perform<SetActiveAction>("{targetTag: Test.Box}");
    EXPECT_EQ(Logged("Unable to find tutorial target with id Test.Box and index -1"), 1);
    EXPECT_FALSE(box.IsActiveSelf());
    // Activated directly and not by a step, since a step could not find it. Enabling puts it back
    // in the registry, and the same step then succeeds.
    box.SetActive(true);
    Perform<SetActiveAction>("{targetTag: Test.Box}");
    EXPECT_TRUE(box.IsActiveSelf());
    // Locks the control and leaves the object visible. The next call leaves the setting out and
    // unlocks it again, as true is the default.
    Perform<SetInteractableAction>("{targetTag: Test.Box, isInteractable: false}");
    EXPECT_FALSE(button->Interactable());
    Perform<SetInteractableAction>("{targetTag: Test.Box}");
    EXPECT_TRUE(button->Interactable());

    // An empty tag looks nothing up; a target without a control is left as it is.
    Perform<SetActiveAction>("{isActive: false}");
    Perform<SetInteractableAction>("{targetTag: Test.Wide, isInteractable: false}");
    EXPECT_TRUE(box.IsActiveSelf() && root->Find("Space")->Find("Wide")->IsActiveSelf());
    // The shorter text matches every tag, so a miss for any other target would raise the count.
    EXPECT_EQ(Logged("Unable to find tutorial target"), 1) << "only the hidden target's";
}

TEST_F(OverlayViews, ACallToActionSwapsTheLookPulsesAtTheEndOfTheFrameAndGoesWhenEnabledAfterTheTutorial) {
    // Two cases are needed: Both can swap between two looks, while CtaOnly has nothing to show in
    // place of its call to action.
    const auto root = Build(R"(
name: Buttons
children:
  - name: Both
    components: [Ombrel::Tutorial::TutorialCtaController: {normalObject: Normal, ctaObject: Cta}]
    children:
      - {name: Normal}
      - {name: Cta, active: false, components: [VOSKButton: {defaultObject: Face, nufObject: Pulse}], children: [{name: Face}, {name: Pulse, active: false}]}
  - name: CtaOnly
    components: [Ombrel::Tutorial::TutorialCtaController: {ctaObject: Cta}]
    children:
      - {name: Cta, components: [VOSKButton: {defaultObject: Face, nufObject: Pulse}], children: [{name: Face}, {name: Pulse, active: false}]})");
    RunFrames();
    SceneObject& both = *root->Find("Both");
    const auto controller = both.GetComponent<TutorialCtaController>();
    const auto active = [&](SceneObject& parent, std::string_view path) { return parent.Find(path)->IsActiveSelf(); };

    controller->SetCta(TutorialCtaController::State::CTA_AMPLIFIED);
    EXPECT_FALSE(active(both, "Normal"));
    EXPECT_TRUE(active(both, "Cta"));
    // The swap of looks happens at once, but the pulse does not. The check stands before RunFrames
    // to see that difference.
    EXPECT_FALSE(active(both, "Cta/Pulse")) << "the pulse waits for the end of the frame";
    RunFrames();
    EXPECT_TRUE(active(both, "Cta/Pulse"));
    controller->SetCta(TutorialCtaController::State::NORMAL);
    RunFrames();
    EXPECT_TRUE(active(both, "Normal"));
    EXPECT_FALSE(active(both, "Cta") || active(both, "Cta/Pulse"));
    controller->SetCta(TutorialCtaController::State::HIDDEN);
    // HIDDEN also acts at once and takes both looks away, unlike NORMAL, which brings one back.
    EXPECT_FALSE(active(both, "Normal") || active(both, "Cta"));

    // Without a normal look, the call to action keeps showing as it was and only stops pulsing.
    SceneObject& ctaOnly = *root->Find("CtaOnly");
    const auto alone = ctaOnly.GetComponent<TutorialCtaController>();
    alone->SetCta(TutorialCtaController::State::CTA_AMPLIFIED);
    RunFrames();
    // Asserted, because the check that the pulse stops would mean nothing if it had never started.
    ASSERT_TRUE(active(ctaOnly, "Cta/Pulse"));
    alone->SetCta(TutorialCtaController::State::NORMAL);
    RunFrames();
    EXPECT_TRUE(active(ctaOnly, "Cta"));
    EXPECT_FALSE(active(ctaOnly, "Cta/Pulse"));

    // Enabled again while a tutorial runs it keeps its call to action; once none runs, it goes back to normal.
    controller->SetCta(TutorialCtaController::State::CTA);
    RunFrames();
    // Fixes the answer to whether a tutorial runs, since no tutorial is played in this scene.
    NUFManager::SetIsTutorialRunning(true);
    // Switching the object off and on makes its components go through enabling again, which is
    // when the controller decides whether to keep its state.
    both.SetActive(false);
    both.SetActive(true);
    RunFrames();
    EXPECT_EQ(controller->CurrentState(), TutorialCtaController::State::CTA);
    NUFManager::SetIsTutorialRunning(false);
    both.SetActive(false);
    both.SetActive(true);
    RunFrames();
    EXPECT_EQ(controller->CurrentState(), TutorialCtaController::State::NORMAL);
    EXPECT_TRUE(active(both, "Normal"));
    EXPECT_FALSE(active(both, "Cta"));
    // The setting is static and would outlive this test, so the forced answer is withdrawn at the
    // end.
    NUFManager::SetIsTutorialRunning(std::nullopt);
}

TEST_F(OverlayViews, TheMissionLockHearsTheUnlockedSlotOnlyWhileEnabled) {
    const auto lock = Build("{name: Missions, components: [Ombrel::Tutorial::TutorialMissionLockController]}");
    RunFrames();
    // The event is static and nothing else in the scene subscribes, so a subscriber here means
    // that the enabled lock has registered.
    EXPECT_TRUE(TutorialMissionLockController::OnSlotChanged().HasSubscribers());
    int heard = 0;
    // Serves as the key under which the test subscribes, so that it can remove just its own
    // listener later.
    const Tracked listener;
    TutorialMissionLockController::OnSlotChanged().Subscribe(&listener, [&] { ++heard; });

    Perform<LockMissionsAction>("{unlockedSlotID: slot_2}");
    EXPECT_EQ(TutorialMissionLockController::UnlockedSlotID(), "slot_2");
    EXPECT_EQ(heard, 1);

    // The test's own listener has to go first, or HasSubscribers would stay true whatever the lock
    // does.
    TutorialMissionLockController::OnSlotChanged().Unsubscribe(&listener);
    lock->SetActive(false);
    EXPECT_FALSE(TutorialMissionLockController::OnSlotChanged().HasSubscribers());
    // Without a slot in its settings the step stores an empty id, which also clears the static
    // value left by the call above.
    Perform<LockMissionsAction>();
    EXPECT_EQ(TutorialMissionLockController::UnlockedSlotID(), "");
}

TEST_F(OverlayViews, TheHitAreaFramesItsTargetWithFourPanelsAndMovesToANewTargetAtTheNextFrame) {
    const auto root = BuildHitArea();
    RunFrames();
    SceneObject& space = *root->Find("Space");
    const auto hitArea = space.Find("HitArea")->GetComponent<VOSKNUFHitArea>();
    const auto at = [&](std::string_view name) { return InSpace(*space.Find("HitArea")->Find(name), space); };

    // The target is already null when it arrives, so the tag serves for the message. The hit area
    // must stay as it was, here hidden.
    hitArea->Show(nullptr, "No.Such", -1);
    EXPECT_EQ(Logged("Target is null, unable to find target with tag No.Such"), 1);
    EXPECT_FALSE(hitArea->IsShown()) << "nothing changes";

    Perform<LockHitArea>("{targetTag: Test.Box}");
    EXPECT_FALSE(hitArea->IsShown()) << "the step drives the game overlay's hit area, which is not loaded";
    hitArea->Show(TutorialTarget::GetTarget("Test.Box", -1, false), "Test.Box", -1);
    RunFrames();
    EXPECT_TRUE(hitArea->IsShown());
    ExpectRect(at("Hole"), {100, 200, 200, 60}, "the hole");
    // The four panels fill what the hole leaves of 1000 by 2000: 100 on the left, 1000 - 300 = 700
    // on the right, 200 below and 2000 - 260 = 1740 above.
    EXPECT_NEAR(at("Left").width, 100, 0.5f);
    EXPECT_NEAR(at("Right").width, 700, 0.5f);
    EXPECT_NEAR(at("Bottom").height, 200, 0.5f);
    EXPECT_NEAR(at("Top").height, 1740, 0.5f);

    // Shown again without hiding first, so this covers a direct change of target. Above the new
    // hole remain 2000 - 980 = 1020.
    hitArea->Show(TutorialTarget::GetTarget("Test.Wide", -1, false), "Test.Wide", -1);
    RunFrames();
    ExpectRect(at("Hole"), {400, 900, 300, 80}, "the hole moved to the new target");
    EXPECT_NEAR(at("Top").height, 1020, 0.5f);

    // Hiding keeps the target, so IsShown is what tells whether the hit area is in use; a target
    // alone does not.
    hitArea->HideDarkenator();
    EXPECT_FALSE(hitArea->IsShown());
    EXPECT_EQ(hitArea->Target()->Tag(), "Test.Wide") << "the target stays for the next Show";
}

TEST_F(OverlayViews, AWorldTargetIsFollowedWhereTheCameraShowsItAndGetsNoInterfaceRectangle) {
    const auto root = BuildHitArea();
    // Tagged as the main camera, so that Camera::Main finds it. It stands at the origin, with the
    // cat 10 units straight ahead.
    Build("{name: Camera, tag: MainCamera, components: [Camera]}");
    const auto cat = Build(
        "{name: Cat, position: [0, 0, 10], components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Cat}, "
        "Ombrel::Tutorial::WorldSpaceTutorialTarget]}");
    RunFrames();
    SceneObject& space = *root->Find("Space");
    const auto hitArea = space.Find("HitArea")->GetComponent<VOSKNUFHitArea>();

    hitArea->Show(TutorialTarget::GetTarget("Test.Cat", -1, false), "Test.Cat", -1);
    RunFrames();
    // The camera looks at the cat: it stands in the middle of the window.
    const Rect hole = RectTransform::Of(*space.Find("HitArea")->Find("Hole")).ScreenRect();
    const Vec2 window = Camera::Main()->Size().ToVec2();
    EXPECT_NEAR(hole.x, window.x / 2, 1.0f);
    EXPECT_NEAR(hole.y, window.y / 2, 1.0f);
    // The cat belongs to the world, and following it must not give it an interface rectangle.
    EXPECT_FALSE(cat->Peek<RectTransform>());

    // At -10 the cat is behind the camera but still on its axis. Projection alone could put it
    // back in the middle, so the hole has to be moved away on purpose.
    cat->SetLocalPosition({0, 0, -10});
    RunFrames();
    EXPECT_LT(InSpace(*space.Find("HitArea")->Find("Hole"), space).x, -500.0f) << "behind the camera: off screen";
}

TEST_F(OverlayViews, TheRegistryKeepsEnableOrderAndASecondSingleTargetWaitsForTheFirstToGo) {
    // The targets register as they are enabled, which follows the order of the children: A, B and
    // C get the indices 0, 1 and 2. First takes the single tag before Second asks for it.
    const auto row = Build(R"(
name: Row
children:
  - {name: A, components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Row, isArrayElement: true}]}
  - {name: B, components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Row, isArrayElement: true}]}
  - {name: C, components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.Row, isArrayElement: true}]}
  - {name: First, components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.One}]}
  - {name: Second, components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Test.One}]})");
    RunFrames();
    const auto name = [](const std::string& tag, int index) {
        // The last argument, true, keeps a miss out of the log, so that these probes do not
        // disturb the counts below.
        const auto target = TutorialTarget::GetTarget(tag, index, true);
        return target ? target->Object().Name() : std::string("none");
    };
    EXPECT_EQ(name("Test.Row", 1), "B");
    // No frames are run in the rest of this test: the registry changes at the moment a target is
    // switched on or off.
    row->Find("B")->SetActive(false);
    EXPECT_EQ(name("Test.Row", 1), "C") << "the later ones move down";
    EXPECT_EQ(name("Test.Row", 2), "none");
    EXPECT_EQ(name("Test.Row", -1), "none") << "an array tag has no single target";
    EXPECT_EQ(name("Test.One", 0), "none") << "a single tag has no list";
    // Called just for its message. A count of one also shows that the earlier misses through the
    // lambda logged nothing.
    TutorialTarget::GetTarget("Test.Row", -1, false);
    EXPECT_EQ(Logged("Unable to find tutorial target with id Test.Row and index -1"), 1);

    // Logged while the scene was built, when Second was enabled with First already holding the
    // tag.
    EXPECT_EQ(Logged("A second tutorial target with id Test.One was enabled"), 1);
    EXPECT_EQ(name("Test.One", -1), "First");
    // Second was passed over when it was enabled, yet it must be found once First is gone, without
    // being enabled again.
    row->Find("First")->SetActive(false);
    EXPECT_EQ(name("Test.One", -1), "Second") << "the tag still finds the one that is left";
    row->Find("Second")->SetActive(false);
    EXPECT_EQ(name("Test.One", -1), "none");
    // First can take the tag again after both have gone, so a target that was hidden is not shut
    // out for good.
    row->Find("First")->SetActive(true);
    EXPECT_EQ(name("Test.One", -1), "First");
}

}  // namespace
