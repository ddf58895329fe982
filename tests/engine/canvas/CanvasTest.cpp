/*
 * Checks the canvas from layout through drawing to input, in a window that is 128 by 128 unless a
 * test resizes it. Tests describe a tree of elements in text, show it, and then read rectangles,
 * pixels or the state of controls. Rectangles and pixels count from the bottom left, so a list
 * that fills from the top has falling y values. Layout changes made after Show need a frame before
 * their rectangles are read, while Picture takes in changes by itself.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/layout/LayoutGroups.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Frame.h"
#include "support/CanvasTest.h"

namespace {

constexpr Colour32 Red{255, 0, 0}, Black{0, 0, 0}, White{};

using Canvases = CanvasTest;

TEST_F(Canvases, AnchorsFollowTheWindow) {
    Show(
        "{name: Corner, anchor: top-right, size: [20, 10], offset: [-4, -4]},"
        "{name: Bar, anchor: stretch-bottom, size: [0, 16], margin: [8, 0]}");
    m_window.Resize({256, 128});
    RunFrames();
    // From the right, 256 - 4 - 20 = 232; from the top, 128 - 4 - 10 = 114.
    EXPECT_EQ(RectOf("Corner"), (Rect{232, 114, 20, 10}));
    EXPECT_EQ(RectOf("Bar"), (Rect{8, 0, 240, 16}));
}

TEST_F(Canvases, RowsShareSpareRoomAndAColumnFitsWhatIsActive) {
    Show(
        R"({name: List, anchor: top-left, size: [100, 0], fit: height, column: {spacing: 2, padding: 5, stretch: true}, children: [
              {name: Row, row: {spacing: 10}, children: [{size: [20, 12]}, {name: Rest, flex: 1}]},
              {name: Extra, size: [0, 30]}]})");
    // Padding leaves the row 90 wide. The fixed child and the spacing take 30, so the flexible one
    // gets 60 and starts at 5 + 20 + 10 = 35.
    EXPECT_EQ(RectOf("Rest"), (Rect{35, 111, 60, 12}));
    // Padding 5, row 12, spacing 2, extra 30 and padding 5 make 54. An inactive child takes its
    // spacing with it, which leaves 22.
    EXPECT_EQ(RectOf("List").height, 54);

    m_root->Find("List/Extra")->SetActive(false);
    RunFrames();
    EXPECT_EQ(RectOf("List").height, 22);
}

TEST_F(Canvases, AGridWrapsIntoTheColumnsThatFitAndFillsThemFromTheRightWhenAsked) {
    Show("{grid: {cell: 40, spacing: 4, align: top-left}, children: [{name: First}, {}, {}, {name: Fourth}]}");
    // Three columns fit exactly, as 3 * 40 + 2 * 4 = 128, so the fourth cell starts the second
    // row.
    EXPECT_EQ(RectOf("Fourth"), (Rect{0, 44, 40, 40}));

    GridLayout::SetRightToLeft(true);
    RunFrames();
    EXPECT_EQ(RectOf("First"), (Rect{88, 88, 40, 40}));
    EXPECT_EQ(RectOf("Fourth"), (Rect{88, 44, 40, 40}));
    // The direction is shared by all grids, so it has to be set back before other tests run.
    GridLayout::SetRightToLeft(false);
    RunFrames();
    EXPECT_EQ(RectOf("Fourth"), (Rect{0, 44, 40, 40}));
}

TEST_F(Canvases, AFlowBreaksItsRowsBeforeWhatWouldNotFitAndCentresEachOnItsOwn) {
    Show(
        R"({name: Chips, anchor: top-left, size: [100, 0], fit: height, flow: {spacing: [4, 2], align: centre}, children: [
              {name: A, size: [50, 10]}, {name: B, size: [40, 10]}, {name: C, size: [30, 14]}, {name: Long, size: [120, 10]}]})");
    // A and B with their gap take 94 of 100, which leaves 3 on each side. C would need 34 more and
    // goes to the next row.
    EXPECT_EQ(RectOf("A"), (Rect{3, 118, 50, 10}));
    EXPECT_EQ(RectOf("B"), (Rect{57, 118, 40, 10}));
    EXPECT_EQ(RectOf("C"), (Rect{35, 102, 30, 14}))
        << "alone on a row of its own, the tallest of which sets its height";
    EXPECT_EQ(RectOf("Long"), (Rect{0, 90, 100, 10})) << "no wider than the flow";
    // The three rows are 10, 14 and 10 high, with two gaps of 2.
    EXPECT_EQ(RectOf("Chips").height, 38);

    m_root->Find("Chips")->GetComponent<FlowLayout>()->SetReversed(true);
    RunFrames();
    EXPECT_EQ(RectOf("A"), (Rect{47, 118, 50, 10})) << "a row read from the right starts at the right";
    EXPECT_EQ(RectOf("B"), (Rect{3, 118, 40, 10}));
}

TEST_F(Canvases, MasksNestEightDeepAndEndWithTheirChildren) {
    // The margin of -100 makes the red square reach far beyond the masks, so whatever limits it is
    // their doing.
    std::string nested = "{tint: '#F00', margin: -100}";
    for (int i = 0; i < 8; ++i)
        nested = "{image: round, margin: 4, components: [Mask: {showGraphic: false}], children: [" + nested + "]}";
    Show(nested + ", {anchor: bottom-left, size: 8, tint: white}");

    const Image picture = Picture();
    // Eight margins of 4 put the innermost edge at 32: y = 34 lies just inside it and y = 30 just
    // outside.
    EXPECT_TRUE(LooksLike(picture.Pixel(64, 34), Red));
    EXPECT_TRUE(LooksLike(picture.Pixel(64, 30), Black));
    EXPECT_TRUE(LooksLike(picture.Pixel(35, 35), Black)) << "outside the round corner";
    // This square follows the masked tree and must not be clipped by it.
    EXPECT_TRUE(LooksLike(picture.Pixel(4, 4), White));
}

TEST_F(Canvases, BatchingKeepsOverlapsInOrderAndSeesChanges) {
    std::string cells;
    for (int i = 0; i < 16; ++i) cells += "{tint: white, children: [{image: round, tint: '#F00', margin: 4}]},";
    Show("{name: Grid, alpha: 1, grid: {cell: 32}, children: [" + cells +
         "]}, {anchor: bottom-left, size: 32, tint: white}");

    // Clears the counts of earlier frames, so that the next reading covers one picture.
    Graphics::TakeStatistics();
    const Image picture = Picture();
    // The white cells go in one call and the round images in another. The last square overlaps a
    // round image of the bottom-left cell, so it can't join the white cells before it and needs a
    // third.
    EXPECT_EQ(Graphics::TakeStatistics().drawCalls, 3);
    EXPECT_TRUE(LooksLike(picture.Pixel(16, 16), White));
    EXPECT_TRUE(LooksLike(picture.Pixel(48, 16), Red));

    Get<CanvasGroup>("Grid").SetAlpha(0);
    EXPECT_TRUE(LooksLike(Picture().Pixel(48, 16), Black));
}

TEST_F(Canvases, AClickNeedsAnUncoveredButtonAndAFingerThatStaysOnIt) {
    Show(
        "{name: Button, size: 40, blocksTouches: true, components: [Button]},"
        "{name: Cover, active: false, blocksTouches: true}");
    int clicks = 0;
    Get<Button>("Button").OnClick.Subscribe(nullptr, [&] { ++clicks; });

    Tap({64, 64});
    // The finger goes down on the button but is lifted outside it, which is no click.
    Drag({64, 64}, {5, 5});
    EXPECT_EQ(clicks, 1);

    EventSystem::Current()->SetEnabled(false);
    Tap({64, 64});
    EventSystem::Current()->SetEnabled(true);
    // The cover comes later among its siblings, so it lies above the button and takes the touch.
    m_root->Find("Cover")->SetActive(true);
    Tap({64, 64});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Canvases, ASwappedClickReplacesTheButtonsOwnUntilItIsGivenBack) {
    Show("{name: Button, size: 40, blocksTouches: true, components: [Button]}");
    auto& button = Get<Button>("Button");
    int own = 0, swapped = 0;
    button.OnClick.Subscribe(nullptr, [&] { ++own; });
    // The swap may run the button's own click itself, and give it back while it runs.
    button.SwapClick([&] {
        ++swapped;
        button.InvokeOwnClick();
        if (swapped == 2) button.RestoreClick();
    });

    // The first tap runs the swap, which passes the click on. The second does the same and gives
    // the click back from inside the call. The third reaches the button directly, so own ends at 3
    // and swapped at 2.
    Tap({64, 64});
    EXPECT_EQ(swapped, 1);
    EXPECT_EQ(own, 1);
    Tap({64, 64});
    EXPECT_FALSE(button.ClickSwapped());
    Tap({64, 64});
    EXPECT_EQ(swapped, 2);
    EXPECT_EQ(own, 3);
}

TEST_F(Canvases, DraggingAListScrollsItInsteadOfClickingAndItSpringsBack) {
    Show(R"({name: List, margin: 14, components: [RectMask, ScrollView: {content: Content}], children: [
              {name: Content, anchor: stretch-top, size: [0, 300], blocksTouches: true, components: [Button]}]})");
    bool clicked = false;
    Get<Button>("Content").OnClick.Subscribe(nullptr, [&] { clicked = true; });
    // The content reaches below the list here, but the mask ends at y = 14, and what it hides
    // can't be clicked.
    Tap({64, 4});

    Drag({64, 20}, {64, 100});
    const float released = Get<ScrollView>("List").NormalisedPosition(Vertical);
    RunSeconds(3);

    EXPECT_FALSE(clicked);
    // The content is 200 taller than the view, so a drag of 80 scrolls by up to 0.4 from the top
    // at 1. The move that starts a drag is not scrolled, hence the somewhat higher value and the
    // tolerance.
    EXPECT_NEAR(released, 0.65, 0.06);
    EXPECT_NEAR(Get<ScrollView>("List").NormalisedPosition(Vertical), 0, 0.001) << "flung to the end";
    EXPECT_TRUE(LooksLike(Picture().Pixel(64, 120), Black));
}

TEST_F(Canvases, GroupedTogglesKeepOneOnAndASliderFollowsTheFinger) {
    Show(R"({anchor: stretch-top, size: [0, 20], row: {}, components: [ToggleGroup], children: [
              {name: A, flex: 1, blocksTouches: true, components: [Toggle: {group: .., isOn: true}]},
              {name: B, flex: 1, blocksTouches: true, components: [Toggle: {group: ..}]}]},
            {name: Slider, size: [128, 20], blocksTouches: true, components: [Slider: {max: 8, fill: Fill}], children: [{name: Fill}]})");
    // The first tap turns B on and A off. The second would turn B off, but the group keeps one on.
    Tap({100, 120});
    Tap({100, 120});
    Drag({10, 64}, {96, 20});

    EXPECT_FALSE(Get<Toggle>("A").IsOn());
    EXPECT_TRUE(Get<Toggle>("B").IsOn());
    // The slider spans the window's width, so x = 96 gives 96 / 128 * 8 = 6, even though the
    // finger has left it downwards.
    EXPECT_EQ(Get<Slider>("Slider").Value(), 6);
    EXPECT_EQ(RectOf("Fill").width, 96);
}

TEST_F(Canvases, TheWheelIsAPinchUnlessAListTakesIt) {
    Show(
        "{anchor: left, size: [40, 128], blocksTouches: true, components: [ScrollView: {content: Content}],"
        " children: [{name: Content, anchor: stretch-top, size: [0, 300]}]}");
    for (const float x : {20, 100}) {
        Fingers::Move({x, 64});
        Input::Feed({.kind = WindowEvent::Kind::Wheel, .wheel = -1});
        RunFrames(3);
        // Over the list the wheel scrolls and makes no touches; beside it, the wheel appears as
        // two fingers.
        EXPECT_EQ(Input::Touches().size(), x == 20 ? 0u : 2u);
    }
    // The offset comes from the first turn of the wheel; the pinch must not add to it.
    EXPECT_EQ(Get<RectTransform>("Content").AnchoredPosition().y, 120);
    EXPECT_GT(Input::Touches()[0].delta.x, 0) << "the fingers close in";
}

TEST_F(Canvases, DisablingACanvasHidesThoseInsideItAndLeavesTheirSize) {
    Show("{name: Inner, size: 40, tint: '#F00', blocksTouches: true, components: [Canvas: {overrideSorting: true}]}");
    const auto outer = m_root->GetComponent<Canvas>();

    outer->SetEnabled(false);
    // The inner canvas sorts on its own but still depends on the outer one for being shown and
    // touched.
    EXPECT_TRUE(LooksLike(Picture().Pixel(64, 64), Black));
    EXPECT_FALSE(EventSystem::IsOverInterface({64, 64}));

    outer->SetEnabled(true);
    EXPECT_TRUE(LooksLike(Picture().Pixel(64, 64), Red));
    EXPECT_EQ(RectOf("Inner"), (Rect{44, 44, 40, 40}));
}

TEST_F(Canvases, AListUnderTwoFingersFollowsTheLaterOne) {
    Show(R"({name: List, blocksTouches: true, components: [ScrollView: {content: Content}], children: [
              {name: Content, anchor: stretch-top, size: [0, 600]}]})");
    using enum WindowEvent::Kind;
    // The second finger lands 40 above the first and takes over the drag, after which the first
    // one's moves count for nothing.
    const std::tuple<WindowEvent::Kind, int, float> steps[] = {
        {FingerDown, 1, 10},   {FingerMoved, 1, 30}, {FingerMoved, 1, 40}, {FingerDown, 2, 80},
        {FingerMoved, 2, 100}, {FingerMoved, 1, 41}, {FingerUp, 1, 41},    {FingerMoved, 2, 105}};
    float lastOffset = 0;
    for (const auto& [kind, finger, y] : steps) {
        WindowEvent event{.kind = kind, .position = {64, y}};
        event.pointer = finger;
        Input::Feed(event);
        RunFrames();
        const float offset = Get<RectTransform>("Content").AnchoredPosition().y;
        // Compares with the offset of the step before and stores the new one, so a jump back at
        // the change of fingers would show.
        EXPECT_GE(offset, std::exchange(lastOffset, offset));
    }
    // The move that starts each finger's drag does not scroll, so what counts is 30 to 40 and 100
    // to 105, or 10 + 5.
    EXPECT_NEAR(lastOffset, 15, 0.01);
}

TEST_F(Canvases, AFingerThatIsLetGoAsItArrivesPressesNothing) {
    struct Tripwire : Component, IHoverHandler {
        // Runs while the touch is still being delivered, after the finger enters the slider and
        // before it is pressed.
        void OnPointerEnter(PointerEvent&) override { EventSystem::Current()->SetEnabled(false); }
    };
    Show("{name: Slider, blocksTouches: true, components: [Slider]}");
    Get<Slider>("Slider").Object().AddComponent<Tripwire>();

    Tap({64, 64});
    EXPECT_EQ(Get<Slider>("Slider").Value(), 0);
}

}  // namespace
