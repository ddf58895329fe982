/*
 * Draws a small stage with a camera, lights, a floor and a jointed worm, and judges the renderer
 * by the pixels that reach the window. The fixture builds the stage; a test then changes
 * something, steps a frame through Shoot and looks up a world point in the picture with At.
 * Several tests ask how little a frame draws: they count the camera's OnRendered calls, or paint a
 * green mark into the window and see whether it survives. Those that paint a mark then force a
 * whole redraw and demand equal pictures, so that saved work may not alter a pixel. Frames shot
 * before a measurement let the layout and kept pictures settle first, and their order matters.
 */
#include "Worm.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Rendering.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/PostProcessLayer.h"
#include "engine/render/effects/PostProcessVolume.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "support/GraphicsTest.h"

namespace {

// This must equal the background of the stage's camera, #0000FF at full alpha, because the tests
// compare it exactly with pixels where nothing was drawn.
constexpr Colour32 Sky{0, 0, 255, 255};

// The tests lean on these numbers. The parameter fat is the weight of the Girth layer, whose clip
// holds the blend shape at 100, so fat at 1 shows the full shape. Sway turns Top from -50 to 50
// degrees and back in a loop of two seconds, and start sets where in that loop it begins. The text
// is parsed when the stage is built, so a mistake in it shows up when a test runs and not when it
// compiles.
constexpr std::string_view Stage = R"(
name: Stage
children:
  - name: Camera
    position: [0, 5, -12]
    rotation: [16, 0, 0]
    components: [Camera: {fieldOfView: 35, background: "#0000FF"}, PostProcessLayer]
  - name: Sun
    rotation: [45, 70, 0]
    components:
      - Light: {colour: "#FFF1DC", intensity: 0.7, shadowStrength: 0.9, shadowBox: [24, 24, 24]}
      - Light: {kind: Ambient, groundColour: "#D9BFB0", intensity: 0.5}
  - name: Floor
    rotation: [90, 0, 0]
    scale: 14
    components: [MeshRenderer: {mesh: Quad, materials: {shader: Lit}}]
  - name: Worm
    model: Worm
    components:
      - Animator:
          controller:
            parameters: {fat: Float, start: Float}
            states:
              Still:
              Sway: {offset: start, clip: {loop: true, tracks: {"Top:rotation": {0: [0, 0, -50], 1: [0, 0, 50], 2: [0, 0, -50]}}}}
            layers:
              Girth: {weight: fat, states: {Fat: {clip: {tracks: {"Skin:blendShape.Fat": 100}}}}}
)";

// Each test gets a new instance and so a stage of its own, which it may move, hide or recolour
// without putting anything back.
class SceneRendering : public GraphicsTest {
protected:
    // The order matters: the stage names the model Worm, so the model is mounted before the stage
    // is built, and the handles are looked up in the finished stage. Tests write pixel positions
    // for this window size by hand, such as (240, 135) for the middle and (479, 269) for the last
    // pixel. A test that resizes the window can't use those.
    SceneRendering() {
        m_window.Resize({480, 270});
        MountModel("Worm", WormGlb());
        m_stage = Build(Stage);
        m_camera = m_stage->GetComponentInChildren<Camera>();
        m_worm = m_stage->Find("Worm");
    }

    /// A canvas over any other, with a white window in the middle that holds the world still behind it.
    Handle<SceneObject> BuildStillWindow(std::string_view children = "[]") {
        // The text passes through fmt, so braces meant for the markup are doubled and the single
        // pair at the end takes the children. The default "[]" gives a window without children.
        return Build(fmt::format(R"(
            components: [Canvas: {{sortOrder: 1}}]
            children:
              - name: Window
                anchor: centre
                size: [600, 300]
                tint: white
                alpha: 1
                components: [CoversTheWorld: {{stillBehind: true}}]
                children: {})",
                                 children));
    }

    // Steps a whole frame and then captures, so a change made just before the call is in the
    // picture. The call also moves time on, so two calls in a row can differ when something is
    // animated.
    Image Shoot() {
        Frame::Step();
        return m_window.Capture();
    }

    // The point goes through the camera as it stands now, so ask before the camera moves away from
    // where the picture was taken. The conversion drops the depth and cuts fractions off, and the
    // point must fall inside the picture, since nothing here checks the range.
    Colour32 At(const Image& picture, Vec3 world) const {
        const IVec2 pixel(m_camera->WorldToScreenPoint(world));
        return picture.Pixel(pixel.x, pixel.y);
    }

    /// The pixels, along the row through a point, that are part way between the sky and the floor or the worm.
    int SoftPixelsBeside(const Image& picture, Vec3 world) const {
        // Rows count up from the bottom of the picture, as screen points do: row 5 shows the floor
        // and row 269 the sky.
        const int row = static_cast<int>(m_camera->WorldToScreenPoint(world).y);
        int count = 0;
        // Red tells the two sides apart, because the sky has none. A pixel of pure sky has red 0
        // and isn't counted, one with red 80 is a blend and is, and one at 150 or more counts as
        // floor or worm.
        for (int x = 0; x < picture.Width(); ++x)
            count += picture.Pixel(x, row).r > 10 && picture.Pixel(x, row).r < 150;
        return count;
    }

    // The worm is a child of the stage, and the camera is a component found within it, so all
    // three belong to the one tree.
    Handle<SceneObject> m_stage, m_worm;
    Handle<Camera> m_camera;
};

// Turning a quarter about z carries up to the left. The points fit a joint at height 2: the tip at
// 3.7 is 1.7 above it and lands 1.7 to its left, at (-1.7, 2). The flank lies just outside the
// thin worm and inside the fat one.
TEST_F(SceneRendering, AMeshFollowsItsBonesAndBlendShapes) {
    const Vec3 tip(0, 3.7f, 0), bentTip(-1.7f, 2, 0), flank(0.75f, 2.8f, 0);
    const Image upright = Shoot();
    EXPECT_NE(At(upright, tip), Sky);
    EXPECT_EQ(At(upright, flank), Sky);

    // The parameter stays at 1 for the rest of the test, so the bend below is of the fat worm, and
    // the blend shape and the bone act together.
    m_worm->GetComponent<Animator>()->SetFloat("fat", 1);
    EXPECT_NE(At(Shoot(), flank), Sky);

    m_worm->Find("Foot/Top")->SetLocalEulerAngles({0, 0, 90});
    const Image bent = Shoot();
    EXPECT_EQ(At(bent, tip), Sky);
    // Sky has red 0 and blue 255, so red that leads blue by 30 shows the worm itself at the new
    // place.
    EXPECT_GT(At(bent, bentTip).r, At(bent, bentTip).b + 30);
}

// The sun is pitched 45 degrees and turned 70, so a point at height h throws its shadow h * sin 70
// along x and h * cos 70 along z. Height 2 gives about (1.9, 0.7), which is the shaded point. Both
// the worm and the ball at height 2 stand in that path.
TEST_F(SceneRendering, ShadowsFallAwayFromTheLightAndFollowTheirCasters) {
    const Vec3 shaded(1.9f, 0, 0.7f), sunlit(-3, 0, 0);
    const Image first = Shoot();
    EXPECT_LT(At(first, shaded).g, At(first, sunlit).g - 40);

    // With its caster hidden the point must look sunlit again, which shows that the shadow map was
    // drawn anew and not kept from the first frame.
    m_worm->SetActive(false);
    EXPECT_TRUE(LooksLike(At(Shoot(), shaded), At(first, sunlit)));

    const auto ball = Build("{position: [0, 2, 0], components: [MeshRenderer: {mesh: Sphere, castShadows: true}]}");
    EXPECT_LT(At(Shoot(), shaded).g, At(first, sunlit).g - 40);
    // Moving the ball 4 along z takes its shadow to about z = 4.7, well clear of the point.
    ball->SetPosition({0, 2, 4});
    EXPECT_TRUE(LooksLike(At(Shoot(), shaded), At(first, sunlit)));
}

// Saving here means reading the parameters, then the state and normalised time of each layer, and
// playing those on another animator. The whole picture must match to the pixel, so any part of the
// pose that these values don't carry would fail it.
TEST_F(SceneRendering, ASavedAnimatorStateGivesTheSamePixelsOnAnotherInstance) {
    // The clone is taken before any parameter is set, so it holds none of the values that the test
    // later copies over. It stays hidden so that it isn't in the pictures of the original.
    const auto twin = m_worm->Clone(m_stage);
    twin->SetActive(false);
    const auto original = m_worm->GetComponent<Animator>();
    original->SetFloat("fat", 0.6f);
    original->SetFloat("start", 0.37f);
    original->Play("Sway");
    const Image before = Shoot();
    // This is longer than one loop of two seconds, so the time to restore lies beyond the first
    // pass of the clip.
    RunSeconds(2.71);
    const Image saved = Shoot();

    const auto restored = twin->GetComponent<Animator>();
    twin->SetActive(true);
    // With speed 0 the twin stays at the time it is given, whatever steps follow.
    restored->SetSpeed(0);
    // Both parameters of the controller are floats, so SetFloat covers them. A parameter of
    // another kind would need its own copy here.
    for (const auto& parameter : original->Parameters()) {
        restored->SetFloat(parameter.name, original->GetFloat(parameter.name));
    }
    // Layers keep their own state and time, so Girth has to be restored beside the base layer.
    for (int layer = 0; layer < original->LayerCount(); ++layer) {
        const AnimatorStateInfo state = original->CurrentState(layer);
        restored->Play(state.fullPathHash, layer, state.normalisedTime);
    }
    // A step of no time applies the restored state to the bones and blend shapes without moving
    // past it.
    restored->Update(0);
    // Both worms stand in the same place, so the original must go before the picture is taken. The
    // camera is then drawn directly, since Shoot would step a frame and move time on.
    m_worm->SetActive(false);
    m_camera->Render();

    // Guards the comparison below: had the worm stood still all along, equal pictures would prove
    // nothing.
    EXPECT_FALSE(saved == before);
    EXPECT_TRUE(m_window.Capture() == saved);
}

// The red light takes over just where two things hold: its scene is the active one, and the object
// is on a layer in its mask. The test turns on one condition after the other, then takes the first
// away again.
TEST_F(SceneRendering, LightsOfTheActiveSceneWinOnTheLayersTheyInclude) {
    const Vec3 floor(-3, 0, 0);
    const Colour32 ownLight = At(Shoot(), floor);
    // The mask in the markup names layer 7. Read as bits it would take in layers 0 to 2, and the
    // floor would turn red at the first check.
    const auto red = Build("components: [Light: {kind: Ambient, colour: '#FF0000', cullingMask: 7}]");
    Scenes::SetActive(red->GetScene());
    EXPECT_EQ(At(Shoot(), floor), ownLight);

    m_stage->Find("Floor")->SetLayer(7);
    // Pure red means that the stage's own lights add nothing now. A sum of both would leave some
    // green and blue on the floor.
    EXPECT_TRUE(LooksLike(At(Shoot(), floor), {255, 0, 0, 255}));
    Scenes::SetActive(m_stage->GetScene());
    EXPECT_EQ(At(Shoot(), floor), ownLight);
}

// Two cameras share the window, kept apart by layers: the stage's camera sees layer 0 and the
// overlay layer 5. The overlay clears depth alone, so the sky and floor drawn before it stay in
// the picture around its quad.
TEST_F(SceneRendering, CamerasDrawInDepthOrderAndOnlyWhatTheyCanSee) {
    m_camera->SetCullingMask(LayerMask::Of(0));
    const auto overlay = Build(R"(
        layer: 5
        components: [Camera: {depth: 1, clear: Depth, cullingMask: 5, orthographic: true}]
        children:
          - {position: [0, 0, 99], components: [MeshRenderer: {mesh: Quad, materials: {shader: Unlit, properties: {_Colour: "#00FF00"}}}]}
          - {position: [50, 0, 5], components: [MeshRenderer: {mesh: Quad, materials: {shader: Unlit}}]})");
    // The quads are children, and the layer in the markup stands on the parent, so it is handed
    // down here. Otherwise the overlay's mask would leave them out.
    overlay->SetLayerRecursively(5);
    const Image picture = Shoot();
    EXPECT_EQ(picture.Pixel(240, 135), (Colour32{0, 255, 0, 255}));
    EXPECT_EQ(picture.Pixel(0, 269), Sky);

    // Taking the statistics starts the count again, so the frames before this line aren't in the
    // number below. The first frame has already drawn the shadows, which are kept as nothing has
    // moved. The quad at x = 50 is out of view and costs no call.
    Graphics::TakeStatistics();
    Shoot();
    EXPECT_EQ(Graphics::TakeStatistics().drawCalls, 3) << "the floor, the worm and one quad; the shadows are kept";

    // At depth -1 the overlay draws first, and the stage's camera then clears the window and draws
    // over the green quad.
    overlay->GetComponent<Camera>()->SetDepth(-1);
    EXPECT_NE(Shoot().Pixel(240, 135), (Colour32{0, 255, 0, 255}));
}

// The check needs the camera's picture before the interface hides it, since a finished frame shows
// the white window whether or not the world behind it was drawn.
TEST_F(SceneRendering, ACameraLeavesUndrawnWhatAnOpaqueWindowOfTheInterfaceCovers) {
    const auto screen = Build(R"(
        components: [Canvas]
        children:
          - {name: Window, anchor: centre, size: [1500, 800], tint: white, alpha: 1, components: [CoversTheWorld]})");
    // The camera alone, as it draws before the interface; the frame before has laid the interface out.
    const auto cameraAlone = [&] {
        // The step comes first because the camera goes by the window's place and alpha as the last
        // frame laid them out. Without it a change made just before would not be taken into
        // account.
        Frame::Step();
        m_camera->Render();
        return m_window.Capture();
    };
    const Image covered = cameraAlone();
    // The camera still clears these pixels to its background, so sky where the worm should be
    // means that the drawing was left out.
    EXPECT_EQ(covered.Pixel(240, 135), Sky) << "the floor and the worm behind the window are not drawn";
    EXPECT_NE(covered.Pixel(240, 5), Sky) << "the floor below it is";
    EXPECT_TRUE(LooksLike(Shoot().Pixel(240, 135), {255, 255, 255, 255})) << "and the window shows over it all";

    // A window that fades lets the room through, so the room is drawn whole again.
    screen->Find("Window")->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    // From here the cover is taken away and given back, by alpha and by hiding, to show that a
    // cover found once isn't held on to.
    EXPECT_NE(cameraAlone().Pixel(240, 135), Sky);
    screen->Find("Window")->GetComponent<CanvasGroup>()->SetAlpha(1);
    EXPECT_EQ(cameraAlone().Pixel(240, 135), Sky);
    screen->Find("Window")->SetActive(false);
    EXPECT_NE(cameraAlone().Pixel(240, 135), Sky);
}

// This canvas is drawn by the camera at distance 2, so the window's edges come out of a projection
// and may fall between pixels. The area left undrawn must then not reach past what the window
// really paints.
TEST_F(SceneRendering, AnOpaqueWindowOfACanvasDrawnWithItsCameraCoversThePixelsItIsDrawnOver) {
    const auto screen = Build(R"(
        components: [Canvas: {planeDistance: 2}]
        children:
          - {name: Window, anchor: centre, offset: [200, -100], size: [900, 500], tint: white, alpha: 1})");
    screen->GetComponent<Canvas>()->SetWorldCamera(m_camera);
    // These frames let the canvas take up its camera and lay itself out before the reference
    // picture is shot.
    for (int frame = 0; frame < 2; ++frame) Shoot();
    const Image plain = Shoot();
    const auto cover = screen->Find("Window")->AddComponent<CoversTheWorld>();
    // Nothing visible has changed by adding the component, so a whole redraw is asked for.
    // Otherwise the frame could keep the old pixels and match without drawing anything.
    Rendering::RedrawWholeWindow();
    EXPECT_EQ(Shoot(), plain) << "the world left undrawn under the window was hidden by it";

    const auto pixels = cover->CoveredPixels(m_window.Backbuffer().Size());
    ASSERT_TRUE(pixels);
    const Colour32 white{255, 255, 255, 255};
    // Rounds inwards to pixels that lie wholly inside. An area from 100.3 to 300.6 gives 101 and
    // 299, as pixel 299 ends at 300.
    const IVec2 low(glm::ceil(pixels->Min())), high(glm::floor(pixels->Max()) - 1.0f);
    for (const IVec2& inside : {low, high, IVec2(low.x, high.y), IVec2(high.x, low.y)})
        EXPECT_EQ(plain.Pixel(inside.x, inside.y), white) << inside.x << "," << inside.y;
    // Two pixels out steps past the one that the edge may cut through. In the same example pixel
    // 100 is partly covered, while 99 and 301 are wholly outside.
    for (const IVec2& outside : {low - 2, high + 2}) EXPECT_NE(plain.Pixel(outside.x, outside.y), white);

    // A camera that draws into a picture of its own covers nothing of the window.
    const auto picture = std::make_shared<RenderTarget>(m_window.Backbuffer().Size());
    // The result is optional, and here it must be empty: what such a camera leaves out has no
    // place in the window.
    m_camera->SetTarget(picture);
    EXPECT_FALSE(cover->CoveredPixels(m_window.Backbuffer().Size()));
}

// With the whole window covered the camera need not run at all, which the count of OnRendered
// calls shows. The pixels show that the backdrop still fills the window from corner to corner.
TEST_F(SceneRendering, NoCameraDrawsBehindAScreenThatCoversTheWholeWindowUntilItFades) {
    int drawn = 0;
    m_camera->OnRendered.Subscribe(nullptr, [&] { ++drawn; });
    const auto screen = Build(R"(
        components: [Canvas]
        children:
          - {name: Backdrop, anchor: stretch, tint: white, alpha: 1, components: [CoversTheWorld]})");
    Shoot();
    // The first frame with the new screen may still draw the camera, so the count starts after it.
    drawn = 0;
    const Image covered = Shoot();
    EXPECT_EQ(drawn, 0);
    for (const IVec2& pixel : {IVec2{0, 0}, IVec2{240, 135}, IVec2{479, 269}}) {
        EXPECT_TRUE(LooksLike(covered.Pixel(pixel.x, pixel.y), {255, 255, 255, 255})) << pixel.x << ", " << pixel.y;
    }

    screen->Find("Backdrop")->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    const Image fading = Shoot();
    // The count runs on from the reset above, so this 1 stands for the single frame shot since the
    // fade.
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(LooksLike(fading.Pixel(240, 5), {255, 255, 255, 255})) << "the room shows through";
}

// A still is a picture of the world kept while the window is up. The test follows it through its
// stages: kept for five frames, drawn anew once for a moved camera, and given up when the window
// goes.
TEST_F(SceneRendering, AWindowThatHoldsTheWorldStillHasTheCamerasDrawOnceUntilOneMoves) {
    // Taken before the window exists, this is the picture that the still must match around it.
    const Image live = Shoot();
    int drawn = 0;
    m_camera->OnRendered.Subscribe(nullptr, [&] { ++drawn; });
    const auto screen = BuildStillWindow();
    Shoot();
    // The frame before this line is the one that may draw the still, so it isn't counted.
    drawn = 0;
    Image still;
    for (int frame = 0; frame < 5; ++frame) still = Shoot();
    EXPECT_EQ(drawn, 0) << "the still shows around the window";
    for (const IVec2& pixel : {IVec2{240, 5}, IVec2{5, 135}, IVec2{475, 265}}) {
        EXPECT_EQ(still.Pixel(pixel.x, pixel.y), live.Pixel(pixel.x, pixel.y)) << pixel.x << ", " << pixel.y;
    }
    EXPECT_TRUE(LooksLike(still.Pixel(240, 135), {255, 255, 255, 255})) << "the window shows over it";

    // A camera that moves is drawn anew, once, with the window's part of its picture drawn too.
    m_camera->Object().SetPosition(m_camera->Object().Position() + Vec3(0, 1, 0));
    const Image moved = Shoot();
    // A second frame without a move must add nothing, so the count of 1 covers both frames.
    Shoot();
    EXPECT_EQ(drawn, 1);
    int changed = 0;
    for (int y = 0; y < moved.Height(); ++y) {
        // Counts the pixels that differ, out of 480 * 270 = 129600. More than a hundred rules out
        // a change of a few stray pixels.
        for (int x = 0; x < moved.Width(); ++x) changed += moved.Pixel(x, y) != still.Pixel(x, y);
    }
    EXPECT_GT(changed, 100) << "the room around the window is seen from the new place";

    // Without the window the camera draws the whole world again, once, and then only when something changes.
    screen->Find("Window")->SetActive(false);
    // Set back after the window is hidden and before a frame is shot, so that the one draw that
    // brings the whole world back is counted.
    drawn = 0;
    for (int frame = 0; frame < 3; ++frame) Shoot();
    EXPECT_EQ(drawn, 1);
    m_worm->GetComponent<Animator>()->SetFloat("fat", 1);
    Shoot();
    // The count isn't set back after the three frames, so 2 means one draw more, for the worm that
    // swelled.
    EXPECT_EQ(drawn, 2);
}

// The camera moves, so the world must be drawn again, yet the window over it has not changed and
// its pixels can stay. The antialiasing modes are tried in turn, because each must leave the
// covered pixels alone.
TEST_F(SceneRendering, AWorldDrawnWholeBehindAWindowThatCoversItLeavesTheWindowAsItWasYetShowsWhatAWholeFrameShows) {
    Build(R"(
        components: [Canvas: {sortOrder: 1}]
        children:
          - {name: Window, anchor: centre, size: [1500, 800], tint: white, alpha: 1, components: [CoversTheWorld]})");
    const auto effects = m_camera->GetComponent<PostProcessLayer>();
    // A mark in the middle of the window shows whether a frame drew there.
    const PixelRect mark{236, 131, 8, 8};
    const Colour32 green{0, 255, 0, 255};
    for (const auto mode : {Antialiasing::None, Antialiasing::FastApproximate, Antialiasing::Multisample}) {
        effects->SetAntialiasingMode(mode);
        for (int frame = 0; frame < 2; ++frame) Shoot();
        RenderTarget& backbuffer = m_window.Backbuffer();
        // The limit confines the clear to the mark, which would otherwise wipe the whole window.
        // It is lifted again afterwards so that the frames that follow can draw everywhere.
        Graphics::LimitDrawing(backbuffer, mark);
        Graphics::SetTarget(backbuffer);
        Graphics::Clear(Colour(0, 1, 0, 1));
        Graphics::LimitDrawing(backbuffer, std::nullopt);
        m_camera->Object().SetPosition(m_camera->Object().Position() + Vec3(0.2f, 0, 0));
        Image drawn = Shoot();
        // Green that is still there proves that the frame drew nothing at this spot.
        EXPECT_EQ(drawn.Pixel(mark.x + 4, mark.y + 4), green) << EnumName(mode);
        Rendering::RedrawWholeWindow();
        const Image whole = Shoot();
        EXPECT_NE(whole.Pixel(mark.x + 4, mark.y + 4), green) << EnumName(mode);
        // The mark is the one place where the two pictures must differ. Pasting the whole frame's
        // pixels over it lets the comparison take in all the rest of the picture.
        drawn.Paste(whole.Cropped(mark), mark.x, mark.y);
        EXPECT_EQ(drawn, whole) << EnumName(mode);
    }
}

// The box is half transparent but lies on an opaque window, so redrawing it needs the window's
// pixels and not the world's. The camera has to draw again once the box reaches past the window's
// edge or the camera itself moves.
TEST_F(SceneRendering, WhatChangesWhereAWindowHidesTheWorldDrawsNoCameraYetShowsWhatAWholeFrameShows) {
    const auto screen = Build(R"(
        components: [Canvas: {sortOrder: 1}]
        children:
          - name: Window
            anchor: centre
            size: [1500, 800]
            tint: white
            alpha: 1
            components: [CoversTheWorld]
            children: [{name: Box, offset: [-100, 0], size: [60, 60], tint: '#E04040', alpha: 0.5}])");
    auto& box = *screen->Find("Window/Box");
    int drawn = 0;
    m_camera->OnRendered.Subscribe(nullptr, [&] { ++drawn; });
    // An entry holds a name for the message, the change, and how often the camera may draw for it.
    // Changes add up, since each starts from where the one before left the scene. At 740 the box
    // reaches 740 + 30 = 770, past the window's edge at 750, so the world beside the window shows
    // through it.
    const std::vector<std::tuple<std::string, std::function<void()>, int>> changes{
        {"a box that changes colour", [&] { box.GetComponent<Graphic>()->SetColour(Colour(0.2f, 0.3f, 0.9f, 0.5f)); },
         0},
        {"a box that moves within the window", [&] { RectTransform::Of(box).SetAnchoredPosition({100, 40}); }, 0},
        {"a box that moves past the window's edge", [&] { RectTransform::Of(box).SetAnchoredPosition({740, 0}); }, 1},
        {"a camera that moves and a box",
         [&] {
             m_camera->Object().SetPosition(m_camera->Object().Position() + Vec3(0.2f, 0, 0));
             RectTransform::Of(box).SetAnchoredPosition({0, -40});
         },
         1},
    };
    for (int frame = 0; frame < 2; ++frame) Shoot();
    for (const auto& [what, change, cameraDraws] : changes) {
        // The count is set back for each change and checked before the whole redraw, which may
        // draw the camera again.
        drawn = 0;
        change();
        const Image changed = Shoot();
        EXPECT_EQ(drawn, cameraDraws) << what;
        Rendering::RedrawWholeWindow();
        // Nothing is pasted here, as no mark was painted: the two pictures must be equal
        // throughout.
        EXPECT_EQ(changed, Shoot()) << what;
    }
}

// Covers the partial redraw of the world itself. A moved object needs both its old and its new
// place drawn again, with its shadow, and smoothing must come out the same at the borders of such
// a part as in a whole frame.
TEST_F(SceneRendering, AWorldThatChangesInPartRedrawsOnlyThatPartYetShowsWhatAWholeFrameShows) {
    const auto ball = Build(R"(
        position: [-4, 1, 2]
        components: [MeshRenderer: {mesh: Sphere, castShadows: true, materials: {shader: Lit}}])");
    const auto far = Build(R"(
        position: [6, 5, 9]
        components: [MeshRenderer: {mesh: Sphere, castShadows: true, materials: {shader: Lit}}])");
    const auto sun = m_stage->Find("Sun");
    auto& animator = *m_worm->GetComponent<Animator>();
    const auto effects = m_camera->GetComponent<PostProcessLayer>();
    // A mark drawn straight into the window, far from the worm and the ball, shows whether a frame drew there.
    const PixelRect mark{20, 240, 8, 8};
    // Paints the mark straight into the window, past the cameras, so a frame can't know that these
    // pixels changed.
    const auto paintMark = [&] {
        RenderTarget& backbuffer = m_window.Backbuffer();
        Graphics::LimitDrawing(backbuffer, mark);
        Graphics::SetTarget(backbuffer);
        Graphics::Clear(Colour(0, 1, 0, 1));
        Graphics::LimitDrawing(backbuffer, std::nullopt);
    };
    const Colour32 green{0, 255, 0, 255};
    // The flag says whether the mark must survive. It is false for changes that reach the whole
    // picture: another smoothing mode, the light and the camera. The order counts, because a
    // smoothing mode stays on for the entries after it, so moving an entry changes what it tests.
    const std::vector<std::tuple<std::string, std::function<void()>, bool>> changes{
        {"nothing", [] {}, true},
        {"a worm that sways, and its shadow", [&] { m_worm->Find("Foot/Top")->SetLocalEulerAngles({0, 0, 40}); }, true},
        {"a worm that swells", [&] { animator.SetFloat("fat", 1); }, true},
        {"a ball that moves", [&] { ball->SetPosition({-3, 1, 1}); }, true},
        {"a ball that changes colour",
         [&] { ball->GetComponent<MeshRenderer>()->OwnMaterial().SetColour("_Colour", Colour(1, 0.2f, 0.2f, 1)); },
         true},
        {"smoothing", [&] { effects->SetAntialiasingMode(Antialiasing::FastApproximate); }, false},
        {"a smoothed worm that sways", [&] { m_worm->Find("Foot/Top")->SetLocalEulerAngles({0, 0, 10}); }, true},
        {"a smoothed ball that moves", [&] { ball->SetPosition({-3.5f, 1, 1.5f}); }, true},
        // Far apart, so that the frame redraws two parts, which a smoothed picture draws at once.
        {"two smoothed balls far apart that move",
         [&] {
             ball->SetPosition({-5.5f, 0.5f, -2.5f});
             far->SetPosition({6.2f, 5.2f, 9});
         },
         true},
        {"fast smoothing", [&] { effects->SetFastMode(true); }, false},
        {"a fast-smoothed worm that sways", [&] { m_worm->Find("Foot/Top")->SetLocalEulerAngles({0, 0, 25}); }, true},
        {"a ball that goes", [&] { ball->SetActive(false); }, true},
        {"multisampling", [&] { effects->SetAntialiasingMode(Antialiasing::Multisample); }, false},
        {"a multisampled worm that sways", [&] { m_worm->Find("Foot/Top")->SetLocalEulerAngles({0, 0, -30}); }, true},
        {"a ball that comes back", [&] { ball->SetActive(true); }, true},
        // Far apart, so that the frame redraws two parts, which a multisampled picture draws at once.
        {"two multisampled balls far apart that move",
         [&] {
             ball->SetPosition({-6, 0.5f, -3});
             far->SetPosition({6.5f, 5, 9});
         },
         true},
        {"the two again",
         [&] {
             ball->SetPosition({-5.5f, 0.5f, -3});
             far->SetPosition({6, 5.5f, 9});
         },
         true},
        {"a light that turns", [&] { sun->SetLocalEulerAngles({50, 60, 0}); }, false},
        {"a camera that moves", [&] { m_camera->Object().SetPosition(m_camera->Object().Position() + Vec3(0.1f)); },
         false},
    };
    // A pass's own picture of the scene, kept from frame to frame, must not show through where a frame draws it.
    const auto spoilPictures = [&] {
        // Fills a temporary target of the window's size with magenta and lets it go at the end of
        // the call. A pass that is handed this target and relies on old contents would bring
        // magenta into the comparison below.
        const auto picture = RenderTarget::Temporary(m_window.Backbuffer().Size(), {.alpha = true});
        Graphics::SetTarget(*picture);
        Graphics::Clear(Colour(1, 0, 1, 1));
    };
    // These frames run before the first entry, as "nothing" expects a frame that has no drawing
    // left to do.
    for (int frame = 0; frame < 3; ++frame) Shoot();
    for (const auto& [what, change, limited] : changes) {
        paintMark();
        spoilPictures();
        change();
        Image drawn = Shoot();
        // Compares two yes or no answers, so it fails both when a limited frame touches the mark
        // and when a frame that should redraw everything leaves it.
        EXPECT_EQ(drawn.Pixel(mark.x + 4, mark.y + 4) == green, limited) << what;
        Rendering::RedrawWholeWindow();
        const Image whole = Shoot();
        // A whole redraw must wipe the mark. That also leaves clean pixels for the next entry to
        // paint on.
        EXPECT_NE(whole.Pixel(mark.x + 4, mark.y + 4), green) << what;
        drawn.Paste(whole.Cropped(mark), mark.x, mark.y);
        EXPECT_EQ(drawn, whole) << what;
    }
}

// With poses limited to thirty a second, two worms that move in every frame take turns to be
// drawn. The test checks the turns, then the cases in which a waiting pose may wait no longer: at
// rest, under another change, after frames not shown, and with a shadow.
TEST_F(SceneRendering, RenderersPosedAnewShowTheirPosesInTurnAndEachFrameShowsEveryPoseWhole) {
    // Two worms that sway every frame, one on each side of a picture large enough for the frame to redraw them apart,
    // and a camera that shows thirty poses a second.
    m_window.Resize({1280, 720});
    m_worm->SetPosition({-4, 0, 0});
    const auto other = Build("{name: Other, position: [4, 0, 0], model: Worm}");
    const auto ball = Build(R"(
        position: [-5, 3, 2]
        components: [MeshRenderer: {mesh: Sphere, materials: {shader: Lit}}])");
    m_camera->SetPosesASecond(30);
    const auto castShadows = [&](bool cast) {
        for (const auto& worm : {m_worm, other})
            worm->GetComponentInChildren<SkinnedMeshRenderer>()->SetCastsShadows(cast);
    };
    // Shadows are off for now, because a worm whose shadow moves is shown in every frame, and
    // there would be no turns to see.
    castShadows(false);
    // The worms stand at x -4 and 4, one in each half, so a change in a half belongs to its worm.
    const PixelRect left{0, 0, 640, 720}, right{640, 0, 640, 720};
    float angle = 0;
    const auto sway = [&] {
        // Goes up in tens to 30 and then starts again from -30, so two calls in a row never give
        // the same angle and every sway is a real change.
        angle = angle >= 30 ? -30 : angle + 10;
        m_worm->Find("Foot/Top")->SetLocalEulerAngles({0, 0, angle});
        other->Find("Foot/Top")->SetLocalEulerAngles({0, 0, -angle});
    };
    const auto whole = [&] {
        Rendering::RedrawWholeWindow();
        return Shoot();
    };
    for (int frame = 0; frame < 3; ++frame) Shoot();

    // Each frame shows one worm's new pose, the two in turn; the other stays as it was shown.
    Image last = Shoot();
    std::vector<std::pair<bool, bool>> shown;
    for (int frame = 0; frame < 6; ++frame) {
        sway();
        const Image now = Shoot();
        // Notes whether the left and the right half changed since the frame before, which is why
        // last is replaced after every frame.
        shown.emplace_back(now.Cropped(left) != last.Cropped(left), now.Cropped(right) != last.Cropped(right));
        last = now;
    }
    for (size_t frame = 0; frame < shown.size(); ++frame) {
        // Two flags that differ mean that exactly one worm was shown anew. The check below wants
        // the left flag to flip from frame to frame, as in true, false, true.
        EXPECT_NE(shown[frame].first, shown[frame].second) << "frame " << frame;
        if (frame > 0) EXPECT_NE(shown[frame].first, shown[frame - 1].first) << "frame " << frame;
    }
    // Once they rest, the next frame shows the last poses, as a whole frame does.
    const Image rested = Shoot();
    // The worms have stopped, so the pose still waiting must be shown in the very next frame, with
    // no sway after it.
    EXPECT_EQ(rested, whole());

    // The ball stands in the left half, so its move forces the left worm alone. Frame::Step(false)
    // is a frame that isn't shown, after which both worms are due.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        // A ball that moves over a worm whose pose waits has the frame show that worm's new pose whole.
        {"a ball over a worm", [&] { ball->SetPosition(ball->Position() + Vec3(0.2f, 0, 0)); }},
        // A frame after frames that were not shown owes every pose.
        {"frames not shown", [&] { Frame::Step(false); }},
    };
    for (const auto& [what, change] : cases) {
        // Two turns let each case start once when the left worm is due and once when the right one
        // is. In the ball's case a turn shows three frames, an odd number, so the next begins with
        // the other worm.
        for (int turn = 0; turn < 2; ++turn) {
            sway();
            change();
            const Image drawn = Shoot();
            const Image expected = whole();
            EXPECT_EQ(drawn.Cropped(left), expected.Cropped(left)) << what << ", turn " << turn;
            // For the ball just the left half is compared, since the right worm may rightly still
            // be waiting. After frames not shown the whole picture must agree.
            if (what == "frames not shown") EXPECT_EQ(drawn, expected) << what << ", turn " << turn;
            // So that the next turn falls in a frame of the other worm's turn.
            Shoot();
        }
    }

    // A worm whose pose moves its shadow shows it in every frame, as its shadow does.
    castShadows(true);
    // This frame takes up the shadows, so that the pictures compared below differ by the sway and
    // not by the shadows coming on.
    Shoot();
    last = Shoot();
    for (int frame = 0; frame < 2; ++frame) {
        sway();
        const Image now = Shoot();
        // Both halves must change in the same frame, where before it was one or the other.
        EXPECT_NE(now.Cropped(left), last.Cropped(left)) << "frame " << frame;
        EXPECT_NE(now.Cropped(right), last.Cropped(right)) << "frame " << frame;
        last = now;
    }
}

// Here the canvas is part of the camera's picture, so a change in the interface redraws part of
// that picture. The window covers the world behind it, and the mark on it tests a change that lies
// wholly within the covered area.
TEST_F(SceneRendering, ACanvasDrawnWithItsCameraRedrawsOnlyWhereItChangedYetShowsWhatAWholeFrameShows) {
    const auto canvas = Build(R"(
        components: [Canvas: {planeDistance: 2}]
        children:
          - {name: Box, anchor: centre, offset: [-100, 0], size: [60, 60], tint: '#E04040', alpha: 0.5}
          - name: Window
            anchor: centre
            offset: [350, -150]
            size: [400, 200]
            tint: white
            alpha: 1
            components: [CoversTheWorld]
            children: [{name: Mark, size: [40, 40], tint: '#40E040', alpha: 1}])");
    canvas->GetComponent<Canvas>()->SetWorldCamera(m_camera);
    auto& box = *canvas->Find("Box");
    auto& onWindow = *canvas->Find("Window/Mark");
    // A mark drawn straight into the window, far from the box, shows whether a frame drew there.
    const PixelRect mark{20, 240, 8, 8};
    const Colour32 green{0, 255, 0, 255};
    // The flag says whether the painted mark must survive the change. Each entry starts from the
    // scene that the one before left, so the box must go before it can come back.
    const std::vector<std::tuple<std::string, std::function<void()>, bool>> changes{
        {"nothing", [] {}, true},
        {"a box that changes colour", [&] { box.GetComponent<Graphic>()->SetColour(Colour(0.2f, 0.3f, 0.9f, 0.5f)); },
         true},
        {"a box that moves", [&] { RectTransform::Of(box).SetAnchoredPosition({100, 40}); }, true},
        {"a mark on an opaque window that changes colour",
         [&] { onWindow.GetComponent<Graphic>()->SetColour(Colour(0.9f, 0.3f, 0.9f, 1)); }, true},
        {"a mark that moves on the window", [&] { RectTransform::Of(onWindow).SetAnchoredPosition({60, -50}); }, true},
        {"a box that goes", [&] { box.SetActive(false); }, true},
        {"a box that comes back", [&] { box.SetActive(true); }, true},
        {"a camera that moves", [&] { m_camera->Object().SetPosition(m_camera->Object().Position() + Vec3(0.1f)); },
         false},
    };
    for (int frame = 0; frame < 2; ++frame) Shoot();
    // Holds the last whole picture, for the check further down that a change could be seen.
    Image before = Shoot();
    for (const auto& [what, change, limited] : changes) {
        RenderTarget& backbuffer = m_window.Backbuffer();
        Graphics::LimitDrawing(backbuffer, mark);
        Graphics::SetTarget(backbuffer);
        Graphics::Clear(Colour(0, 1, 0, 1));
        Graphics::LimitDrawing(backbuffer, std::nullopt);
        change();
        Image drawn = Shoot();
        EXPECT_EQ(drawn.Pixel(mark.x + 4, mark.y + 4) == green, limited) << what;
        Rendering::RedrawWholeWindow();
        const Image whole = Shoot();
        EXPECT_NE(whole.Pixel(mark.x + 4, mark.y + 4), green) << what;
        drawn.Paste(whole.Cropped(mark), mark.x, mark.y);
        EXPECT_EQ(drawn, whole) << what;
        // Proves that the entries do something: a whole frame equals the one before it for
        // "nothing" and differs for all the others. The check goes by the entry's name, so
        // renaming "nothing" breaks it.
        EXPECT_EQ(whole == before, what == "nothing") << what;
        before = whole;
    }
}

// The window and its children may change while the world around them is a kept still. A second
// camera draws into a picture shown on the window, so a change to that camera must reach the
// window too, without the world being drawn again.
TEST_F(SceneRendering, AWindowThatHoldsTheWorldStillRedrawsOnlyWhatChangedYetShowsWhatAWholeFrameShows) {
    const auto picture = std::make_shared<RenderTarget>(PixelSize{32, 32});
    const auto pictureCamera = Build("components: [Camera: {background: '#3060C0'}]")->GetComponent<Camera>();
    pictureCamera->SetTarget(picture);
    const auto corner = Build(R"(
        components: [Canvas]
        children: [{name: Badge, anchor: top-left, offset: [20, -20], size: [24, 24], tint: '#20A020', alpha: 1}])");
    // The children are passed to fmt as an argument, which it doesn't read for braces, so they are
    // written singly here.
    const auto screen = BuildStillWindow(R"([{name: Box, offset: [-100, 0], size: [60, 60], tint: '#E04040', alpha: 1},
                                             {name: Picture, offset: [100, 0], size: [64, 64], components: [RawImage]}])");
    screen->Find("Window/Picture")->GetComponent<RawImage>()->SetTexture(picture);
    auto& box = *screen->Find("Window/Box");
    for (int frame = 0; frame < 3; ++frame) Shoot();

    // A mark drawn straight into the window, where nothing changes, shows whether a frame drew there.
    const PixelRect mark{236, 20, 8, 8};
    const auto paintMark = [&] {
        RenderTarget& backbuffer = m_window.Backbuffer();
        Graphics::LimitDrawing(backbuffer, mark);
        Graphics::SetTarget(backbuffer);
        Graphics::Clear(Colour(0, 1, 0, 1));
        Graphics::LimitDrawing(backbuffer, std::nullopt);
    };
    const Colour32 green{0, 255, 0, 255};
    // The flag says whether the mark outside the window must survive. Hiding the other canvas,
    // which lies under the window's, is the one change here that draws the picture around the
    // window again.
    const std::vector<std::tuple<std::string, std::function<void()>, bool>> changes{
        {"nothing", [] {}, true},
        {"a box that moves", [&] { RectTransform::Of(box).SetAnchoredPosition({-60, 20}); }, true},
        {"a box that changes colour", [&] { box.GetComponent<Graphic>()->SetColour(Colour(0.2f, 0.3f, 0.9f, 1)); },
         true},
        {"a camera's picture", [&] { pictureCamera->SetBackground(Colour(1, 0.8f, 0, 1)); }, true},
        {"a box that goes", [&] { box.SetActive(false); }, true},
        {"a canvas that goes", [&] { corner->SetActive(false); }, false},
    };
    for (const auto& [what, change, limited] : changes) {
        paintMark();
        change();
        Image drawn = Shoot();
        EXPECT_EQ(drawn.Pixel(mark.x + 4, mark.y + 4) == green, limited) << what;
        Rendering::RedrawWholeWindow();
        const Image whole = Shoot();
        EXPECT_NE(whole.Pixel(mark.x + 4, mark.y + 4), green) << what;
        drawn.Paste(whole.Cropped(mark), mark.x, mark.y);
        EXPECT_EQ(drawn, whole) << what;
    }
}

// A camera with a target of its own draws when somebody reads the target, not in every frame. Ten
// frames with a changed background cost no draw call, and the read must still give the new colour.
TEST_F(SceneRendering, ATargetIsUpToDateWhenReadAfterFramesThatDrewNothing) {
    const auto target = std::make_shared<RenderTarget>(PixelSize{64, 64});
    m_camera->SetTarget(target);
    RunFrames();
    // Drops the calls counted so far, so that the zero below speaks for the ten frames after the
    // change.
    Graphics::TakeStatistics();
    m_camera->SetBackground(Colour::White());
    RunFrames(10);

    EXPECT_EQ(Graphics::TakeStatistics().drawCalls, 0);
    // A default Colour32 is white, which is the background set above. The pixel is the top left
    // corner of the 64 by 64 target, where just the background shows.
    EXPECT_EQ(target->ReadPixels().Pixel(0, 63), Colour32{});
}

// A notice comes with a change of visibility, not with a move. Coming into view at 0 gives true,
// the step to 1 gives nothing, 100 gives false and the return to 0 gives true.
TEST_F(SceneRendering, ARendererSaysWhenItComesIntoViewAndLeavesIt) {
    std::vector<bool> notices;
    m_worm->GetComponentInChildren<Renderer>()->OnVisibilityChanged.Subscribe(
        nullptr, [&](bool visible) { notices.push_back(visible); });
    for (const float x : {0, 1, 100, 0}) {
        m_worm->SetPosition({x, 0, 0});
        RunFrames();
    }
    // No frame follows, so the last false must be sent by hiding the object itself.
    m_worm->SetActive(false);
    EXPECT_EQ(notices, (std::vector{true, false, true, false}));
}

// The first level whose minimum height is met is shown, and Far has no minimum, so it takes the
// rest. With a quad one unit high and a view about 7.6 units high at that distance, the group
// fills 1 / 7.6 = 0.13, below 0.25, and shows the white Far. Three times as large it fills about
// 0.39 and shows the red Near.
TEST_F(SceneRendering, ALodGroupShowsOneLevelByItsSizeOnScreen) {
    const auto group = Build(R"(
        position: [-3, 3, 0]
        components: [LodGroup: {levels: [{minHeight: 0.25, renderers: Near}, {renderers: Far}]}]
        children:
          - {name: Near, components: [MeshRenderer: {mesh: Quad, materials: {shader: Unlit, properties: {_Colour: "#FF0000"}}}]}
          - {name: Far, components: [MeshRenderer: {mesh: Quad, materials: {shader: Unlit}}]})");
    EXPECT_EQ(At(Shoot(), group->Position()), Colour32{});
    group->SetLocalScale(Vec3(3));
    EXPECT_EQ(At(Shoot(), group->Position()), (Colour32{255, 0, 0, 255}));
}

// The rim point lies 0.65 from the ball's centre. That is outside the ball's radius of 0.5 but
// inside 0.5 + 0.25 = 0.75 once the outline is on, so it turns from sky to green.
TEST_F(SceneRendering, AnOutlineRingsItsMeshWithoutCoveringIt) {
    const Vec3 centre(-3, 3.5f, 0), rim(-3.65f, 3.5f, 0);
    const auto ball =
        Build("{position: [-3, 3.5, 0], components: [MeshRenderer: {mesh: Sphere, materials: {shader: Lit}}]}");
    const Image plain = Shoot();
    Material& material = ball->GetComponent<Renderer>()->OwnMaterial();
    // The outline shader is found by adding to the name of the one in use, so "Lit" becomes "Lit
    // Outline". The material is the ball's own, so the floor, which is also Lit, keeps its look.
    material.SetShader(Shader::Find(material.GetShader()->Name() + " Outline"));
    material.SetFloat("_Thickness", 0.25f);
    material.SetColour("_OutlineColour", {0, 1, 0, 1});
    const Image outlined = Shoot();

    EXPECT_EQ(At(plain, rim), Sky);
    EXPECT_EQ(At(outlined, rim), (Colour32{0, 255, 0, 255}));
    EXPECT_EQ(At(outlined, centre), At(plain, centre));
}

// The line is 10 long, from x = -5 to 5. A cutoff of 0.25 takes away the last 2.5, so it ends at x
// = 2.5: the point at 2 is drawn and the one at 3 is sky.
TEST_F(SceneRendering, ALinesCutoffHidesItFromTheFarEnd) {
    const auto line = Build(R"(
        components: [LineRenderer: {points: [[-5, 4.5, 0], [5, 4.5, 0]], materials: {shader: Line, blend: Alpha}}])");
    line->GetComponent<Renderer>()->OwnMaterial().SetFloat("_Cutoff", 0.25f);
    const Image picture = Shoot();
    EXPECT_EQ(At(picture, {2, 4.5f, 0}), Colour32{});
    EXPECT_EQ(At(picture, {3, 4.5f, 0}), Sky);
}

TEST_F(SceneRendering, AntialiasingSoftensEdgesAndDepthOfFieldOnlyThoseOutOfFocus) {
    const Vec3 wormTop(0, 3.7f, 0);
    const auto effects = m_camera->GetComponent<PostProcessLayer>();
    // Adds up soft pixels over about a dozen rows near the worm's top, because a single row
    // crosses too few edges for a steady comparison.
    const auto softPixels = [&] {
        const Image picture = Shoot();
        int count = 0;
        for (float y = 3.3f; y < 3.9f; y += 0.05f) count += SoftPixelsBeside(picture, {0, y, 0});
        return count;
    };
    const int plain = softPixels();
    for (const auto mode : {Antialiasing::FastApproximate, Antialiasing::Multisample}) {
        effects->SetAntialiasingMode(mode);
        EXPECT_GT(softPixels(), plain + 3) << EnumName(mode);
    }

    // The loop leaves multisampling on, so this count and those below are all taken with it, and
    // what depth of field adds can be told apart from smoothing.
    const int smoothed = softPixels();
    const auto volume =
        Build("components: [PostProcessVolume: {profile: {depthOfField: {focalLength: 100, aperture: 1.4}}}]");
    // A reference into the volume's own profile, so setting it changes the effect from the next
    // frame on. The volume must stay alive while it is used.
    float& focus = volume->GetComponent<PostProcessVolume>()->Profile()->depthOfField->focusDistance;
    // The z of a viewport point is its distance in front of the camera, about 11.9 here, so the
    // worm's top is in focus and should blur little. At 3 the focus is far in front of the worm,
    // and its edges must spread.
    focus = m_camera->WorldToViewportPoint(wormTop).z;
    EXPECT_LT(softPixels(), smoothed * 2);
    focus = 3;
    EXPECT_GT(softPixels(), smoothed * 3);
}

// The emitter gives 2 particles for each unit it travels. With speed 0 they stay where they were
// born, so the trail can be counted and looked up along the path.
TEST_F(SceneRendering, ParticlesTrailBehindAMoveButNotBehindAJump) {
    const auto emitter = Build(R"(
        position: [-5, 4.5, 0]
        components:
          - ParticleSystem: {loop: true, rateOverDistance: 2, speed: 0, size: 0.6, lifetime: 0.5,
                             materials: {shader: Particle, keywords: DISC, blend: Alpha}})");
    const auto trail = emitter->GetComponent<ParticleSystem>();
    trail->Play();
    emitter->SetPosition({0, 4.5f, 0});
    // The rate is set after the move and before a frame runs, and the 5 units jumped must count
    // for nothing. Taken as travel they would give 10 particles.
    trail->SetRateOverDistance(2);
    RunFrames();
    EXPECT_EQ(trail->ParticleCount(), 0);

    emitter->SetPosition({4, 4.5f, 0});
    EXPECT_EQ(At(Shoot(), {2, 4.5f, 0}), Colour32{});
    // 4 units at 2 a unit make 8. They lie 0.5 apart and are 0.6 wide, so they overlap and the
    // point halfway is covered.
    EXPECT_EQ(trail->ParticleCount(), 8);

    trail->Stop();
    // Stopping ends the emission, but the system counts as playing while particles live. Their
    // lifetime is 0.5 seconds, so 0.6 seconds outlasts them.
    EXPECT_TRUE(trail->IsPlaying());
    RunSeconds(0.6);
    EXPECT_FALSE(trail->IsPlaying());
}

// Puts outlines, lines, particles, shadows, smoothing and depth of field into one picture and
// keeps it for someone to look at. The one thing checked is that nothing about a shader was
// logged, so a fault in how it looks won't fail the test.
TEST_F(SceneRendering, EveryEffectDrawsTogether) {
    m_window.Resize({1280, 720});
    m_camera->SetBackground(*Colour::FromHex("#F7D9C4"));
    m_camera->GetComponent<PostProcessLayer>()->SetAntialiasingMode(Antialiasing::Multisample);
    m_worm->GetComponent<Animator>()->Play("Sway");
    m_worm->GetComponent<Animator>()->SetFloat("fat", 0.7f);
    Build(R"(
        components:
          - LineRenderer: {points: [[-5, 0.05, -2], [-2, 0.05, -3], [1, 0.05, -1.5], [4, 0.05, -3]], smooth: true,
                           normal: [0, 1, 0], colour: ["#F47C8C", "#9B7BD8"], materials: {shader: Line, blend: Alpha}}
          - PostProcessVolume: {profile: {depthOfField: {focusDistance: 12, focalLength: 100, aperture: 1.4}}}
        children:
          - position: [-3.5, 1, 0]
            scale: 2
            components:
              - MeshRenderer: {mesh: Sphere, castShadows: true, materials:
                  {shader: Lit Outline, properties: {_Colour: "#3FA7A7", _Thickness: 0.1, _OutlineColour: "#FFB53F"}}}
          - position: [3.5, 1, 5]
            scale: 2
            components: [MeshRenderer: {mesh: Cube, castShadows: true, materials: {shader: Lit, properties: {_Colour: "#9B7BD8"}}}])");
    // Each keyword gives the particles another shape, so all four variants of the shader are used
    // in the same frame.
    for (const std::string_view look : {"HEART", "STAR", "RING", "SOFT"}) {
        Build(fmt::format(R"(
            position: [3, 2.5, 0]
            components:
              - ParticleSystem: {{playAutomatically: true, burst: 4, speed: [3, 8], size: [0.5, 0.8], spread: 90,
                  colours: ["#F47C8C", "#FFB53F"], materials: {{shader: Particle, keywords: {}, blend: Alpha}}}})",
                          look));
    }
    // Gives the bursts time to spread out from the point where they start.
    RunSeconds(0.3);
    KeepPicture(Shoot(), "effects");
    EXPECT_EQ(Logged("Shader"), 0);
}

// Runs the conversions for both projections, since a perspective one divides by w and an
// orthographic one doesn't need to.
TEST_F(SceneRendering, ScreenAndWorldPointsConvertBothWays) {
    const Vec3 point(2, 1, 3);
    for (const bool orthographic : {false, true}) {
        m_camera->SetOrthographic(orthographic);
        const Vec3 screen = m_camera->WorldToScreenPoint(point);
        const Vec4 clip = m_camera->ViewProjection() * Vec4(point, 1);
        const Ray ray = m_camera->ScreenPointToRay(screen);

        // After the division by w the view spans -1 to 1, so adding 1 and multiplying by half the
        // window gives pixels: 0 becomes (240, 135), the middle, and 1 becomes (480, 270).
        EXPECT_LT(glm::distance(Vec2(screen), (Vec2(clip) / clip.w + 1.0f) * Vec2(240, 135)), 0.01f);
        // The way back needs the z of the screen point, which holds the depth. With x and y alone
        // the point could lie anywhere along the ray.
        EXPECT_LT(glm::distance(m_camera->ScreenToWorldPoint(screen), point), 0.001f);
        // The ray must pass through the point, so it is followed for the straight distance from
        // its origin, which isn't the same as the depth in z.
        EXPECT_LT(glm::distance(ray.PointAt(glm::distance(ray.origin, point)), point), 0.001f);
    }
    // The point is 8 units behind the camera at z = -12, so its depth is negative, which lets a
    // caller tell it from one in front. The loop leaves the camera orthographic, so that is the
    // projection checked here.
    EXPECT_LT(m_camera->WorldToViewportPoint({0, 5, -20}).z, 0);
}

}  // namespace
