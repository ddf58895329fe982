/*
 * Tests single widgets in small scenes written as text, without starting the game. Show builds the
 * scene around the widget and runs its first frames; the test then presses with simulated fingers
 * or calls the widget, lets time pass and reads the result. The scene stays in m_root, so tests
 * can also look up the widget's neighbours.
 */
#include "driver/Screen.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/hud/controls/AutoScroll.h"
#include "game/hud/controls/DragToggle.h"
#include "game/hud/controls/HoldButton.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/effects/AvatarBubbles.h"
#include "game/hud/effects/ConfettiSparkles.h"
#include "game/hud/layout/Tooltips.h"
#include "game/tutorial/NUFManager.h"
#include "support/EngineTest.h"
#include "support/Fingers.h"

namespace {

constexpr Vec2 Middle{640, 360};

class SmallWidgets : public EngineTest {
protected:
    template <class T>
    Handle<T> Show(const std::string& object) {
        // The root brings what widgets lean on: events for touches, a pool for reused objects and
        // a canvas to lie on. Frames run before the widget is handed out, so that it has started
        // and been laid out.
        m_root = Build("{components: [EventSystem, ObjectPoolManager, Canvas], children: [" + object + "]}");
        RunFrames();
        return m_root->GetComponentInChildren<T>();
    }

    void Tap(Vec2 point) {
        Fingers::Tap(point);
        // Gives the touch time to reach the widget before the caller looks.
        RunFrames(2);
    }

    Handle<SceneObject> m_root;
};

TEST_F(SmallWidgets, AHoldButtonFiresOncePerPressAndHidesABrush) {
    const auto button = Show<HoldButton>("{blocksTouches: true, components: [HoldButton]}");
    int held = 0, released = 0;
    // Starts at a value the button does not report here, so the 0 below proves that an event
    // arrived.
    float shown = -1;
    const Tracked listener;
    button->OnButtonHeld.Subscribe(&listener, [&] { ++held; });
    button->OnButtonReleased.Subscribe(&listener, [&] { ++released; });
    button->OnHoldValueChanged.Subscribe(&listener, [&](float value) { shown = value; });

    Fingers::Down(Middle);
    // A touch this short may be a mere brush, so the progress must still read 0.
    RunSeconds(0.08);
    EXPECT_EQ(shown, 0);
    RunSeconds(1.8);
    // Just under 1.9 s after the press the hold is not yet complete.
    EXPECT_EQ(held, 0);
    RunSeconds(3);
    Fingers::Up(Middle);
    RunFrames(2);

    // The finger stayed down for almost 4.9 s, and still the hold fired once. Letting go takes the
    // progress back to 0.
    EXPECT_EQ(std::tuple(held, released, shown), std::tuple(1, 1, 0.0f));
}

TEST_F(SmallWidgets, AButtonShownAgainStaysAmplifiedOnlyDuringATutorial) {
    const auto button = Show<VOSKButton>(
        "{components: [VOSKButton: {defaultObject: Face, nufObject: Glow}], children: [name: Face, name: Glow]}");
    // Hiding and showing the button is the real step: during a tutorial the glow survives it,
    // otherwise the plain face returns. The last round also leaves the static tutorial flag off.
    for (const bool inTutorial : {true, false}) {
        NUFManager::SetIsTutorialRunning(inTutorial);
        button->AmplifyCTA(true);
        button->Object().SetActive(false);
        button->Object().SetActive(true);
        EXPECT_EQ(button->Object().Find("Glow")->IsActiveSelf(), inTutorial);
    }
}

TEST_F(SmallWidgets, CreditsRollRestAtTheEndAndComeRoundFromBelow) {
    const auto roll = Show<AutoScroll>(
        "{size: 200, components: [AutoScroll: {content: Names}], children: [{name: Names, anchor: stretch-top, size: "
        "[0, 300]}]}");
    roll->LayoutComplete();
    RunSeconds(3);
    // The position grows as the names move up. The tolerances allow for the length of a frame.
    EXPECT_NEAR(roll->CurrentPosition(), 200, 4);
    RunSeconds(2.5);
    EXPECT_NEAR(roll->CurrentPosition(), 400, 4);
    RunSeconds(1);
    // The value has dropped from 400 to below zero: the names have left at the top and are on
    // their way in from beneath the window.
    EXPECT_NEAR(roll->CurrentPosition(), -150, 8);
}

TEST_F(SmallWidgets, ACreditsRollStartsAgainWhereItsContentWasPlaced) {
    const auto roll = Show<AutoScroll>(
        "{size: 200, components: [AutoScroll: {content: Names}], children: [{name: Names, anchor: stretch-top, size: "
        "[0, 300], offset: [0, 40]}]}");
    // Taken before the roll starts, as the place it has to return to.
    const float placed = roll->CurrentPosition();
    roll->LayoutComplete();
    RunSeconds(3);
    EXPECT_GT(roll->CurrentPosition(), placed + 100);
    roll->LayoutComplete();
    EXPECT_EQ(roll->CurrentPosition(), placed);
    // With an offset of 0 a roll that simply reset itself to zero would pass too, so the offset
    // has to show.
    EXPECT_NE(placed, 0);
}

TEST_F(SmallWidgets, ACelebrationReturnsItsPiecesAndStartsAfresh) {
    const auto party = Show<ConfettiSparkles>("prefab: effects/Celebration");
    RunSeconds(8);
    // The baseline for the restart. A second party that made new pieces and did not take back the
    // old ones would raise this count.
    const int objects = EngineObject::LiveCount();
    for (const auto& piece : m_root->GetComponentsInChildren<Confetti>()) {
        // Integer division gives 562, so a piece may lie at most 627 from the centre.
        EXPECT_LT(std::abs(piece->Object().LocalPosition().y), 1125 / 2 + 65);
    }

    party->Object().SetActive(false);
    // Inactive pieces are included in the search: they must have left the party, not merely be
    // hidden in it.
    EXPECT_TRUE(party->GetComponentsInChildren<Confetti>(Inactive::Include).empty());
    party->Object().SetActive(true);
    RunFrames();

    EXPECT_EQ(m_root->GetComponentsInChildren<Confetti>().size(), 28u);
    EXPECT_EQ(EngineObject::LiveCount(), objects);
}

TEST_F(SmallWidgets, AQuickDoubleTapStillRestoresTheTintedColour) {
    const auto image =
        Show<ImageGraphic>("{tint: '#F00', blocksTouches: true, components: [TapEffectColourTint: {graphic: .}]}");
    Tap(Middle);
    // The second tap lands while the first tint may still be running. An effect that took the
    // current colour for the original would never find its way back to pure red.
    Tap(Middle);
    RunSeconds(0.2);
    EXPECT_EQ(image->GetColour(), (Colour{1, 0, 0, 1}));
}

TEST_F(SmallWidgets, APanelFitsOnlyTheChildrenThatCount) {
    Show<Canvas>(R"({name: Panel, size: 10, components: [FitToChildren: {fitHorizontal: true, padding: 10}], children: [
        {size: 100}, {size: 100, offset: [100, 0]}, {size: 900, active: false}, {size: 900, ignoreLayout: true}, {margin: -500}]})");
    // Two children of 100 side by side span 200, and 10 of padding at each end makes 220. The
    // height stays at 10 because only the width is fitted. The inactive child, the ignored one and
    // the one with the margin add nothing.
    EXPECT_EQ(RectTransform::Of(*m_root->Find("Panel")).Size(), Vec2(220, 10));
}

TEST_F(SmallWidgets, ATooltipOutlastsOnlyTheTapThatOpenedIt) {
    Show<Canvas>(R"({components: [SharedTooltip: {tooltip: Tip}], children: [
        {prefab: ui/Button, onClick: SharedTooltip.OpenTooltip}, {name: Tip, prefab: ui/Tooltip}]})");
    const auto tip = m_root->FindAll("Tip").at(0);
    // The tap that opens the tooltip is also a tap seen while it opens, and must not close it
    // again.
    Tap(Middle);
    EXPECT_TRUE(tip->IsActiveSelf());
    Tap({5, 5});
    EXPECT_FALSE(tip->IsActiveSelf());
}

TEST_F(SmallWidgets, AvatarsDoNotRepeatEarlyAndAShortListNeverRunsOut) {
    const auto avatars = Show<AvatarIconManager>("components: [AvatarIconManager: {sprites: [star, heart, paw]}]");
    // Nine draws from three sprites: a round uses each sprite once, and the next round can draw
    // them all again.
    for (int round = 0; round < 3; ++round) {
        const std::set seen{avatars->GetRandomSprite(), avatars->GetRandomSprite(), avatars->GetRandomSprite()};
        EXPECT_EQ(seen.size(), 3u);
    }
}

TEST_F(SmallWidgets, ADragToggleSlidesToTheOtherEnd) {
    const auto toggle = Show<DragToggle>(
        R"({size: [400, 80], children: [{name: Knob, anchor: left, size: 80}, {name: L, tint: white}, {name: R, tint: white}],
        components: [DragToggle: {buttonToDrag: Knob, leftStateText: L, rightStateText: R, inactiveColor: black}]})");
    toggle->ChangeToggleState();
    RunSeconds(1.1);
    // The toggle is 400 wide and measured from its centre, so its right end lies at 200. The
    // knob's right edge must meet it exactly.
    EXPECT_EQ(RectTransform::Of(*toggle->Object().Find("Knob")).RectIn(toggle->Object()).Max().x, 200);
    EXPECT_EQ(toggle->Object().Find("R")->GetComponent<Graphic>()->GetColour(), Colour::Black());
}

TEST_F(SmallWidgets, ADropdownListsItsOptionsAndTakesTheOneTapped) {
    const auto dropdown = Show<Dropdown>(R"({name: Food, size: [400, 96], blocksTouches: true,
        components: [Dropdown: {caption: Caption, list: List, item: Item, options: [Tuna, Salmon, Cream]}], children: [
          {name: Caption, style: Body},
          {name: List, anchor: stretch-bottom, pivot: top, fit: height, column: {}, children: [{name: Item, active: false, prefab: ui/Button, children: [style: Button]}]}]})");
    Tap(Middle);
    // The first tap opened the list. The option is found by its text on the screen, and value()
    // throws if it is not there.
    Tap(Drive::Screen::PointOf("\"Cream\"").value());

    EXPECT_EQ(dropdown->Value(), 2);
    // The caption is the only text left, so the list has closed as well.
    EXPECT_EQ(Drive::Screen::Texts(), std::vector<std::string>{"Cream"});
}

}  // namespace
