/*
 * Tests the parts of the sanctuary scene one at a time, without the whole game: camera rules,
 * light sets, 3D views in images, antialiasing, dollies and camera moves. Each test builds a small
 * tree of objects from inline text, lets frames or seconds pass, and reads the components back.
 * Many parts act during a frame, so a change usually shows after RunFrames; where a check follows
 * with no frame between, the immediate effect is the point. Where the screen's size matters, an
 * offscreen window is created before the tree.
 */
#include "engine/camera/CameraParts.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/effects/PostProcessLayer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "game/app/input/EnableInputScope.h"
#include "game/sanctuary/ambience/LightCrossfader.h"
#include "game/sanctuary/camera/AspectRatioRules.h"
#include "game/sanctuary/camera/CameraControls.h"
#include "game/sanctuary/camera/CatPhotoCamPlayerInputSettings.h"
#include "game/sanctuary/camera/SanctuaryCameraManager.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/content/quality/DeviceQualityManager.h"
#include "support/EngineTest.h"
#include "support/GraphicsTest.h"

namespace {

using SceneParts = EngineTest;

TEST_F(SceneParts, TheCameraMixesTheRulesNearestToTheScreensShape) {
    const auto fieldOfViewAt = [&](int width) {
        // The height is fixed at 100, so the width is the aspect ratio times 100. The rules below
        // are out of order on purpose of the check: their ratios are 1.8, 1, 2.5 and 1.5.
        const Window window({.size = {width, 100}, .offscreen = true});
        const auto object = Build(R"(
            components:
              - VirtualCamera: {fieldOfView: 30}
              - AspectRatioCameraComponent:
                  rules:
                    - {width: 18, height: 10, cameraFovOffset: 3}
                    - {width: 1, height: 1, cameraFovOffset: 200}
                    - {width: 25, height: 10, cameraFovOffset: -5}
                    - {width: 3, height: 2, cameraFovOffset: 12})");
        // Twice, as after a respawn: the offsets must not add up.
        for (int i = 0; i < 2; ++i) {
            object->Peek<AspectRatioCameraComponent>()->SetupAspectRatio(object->GetComponent<VirtualCamera>());
        }
        return object->Peek<VirtualCamera>()->FieldOfView();
    };
    // The lens starts at 30. Width 160 lies a third of the way from ratio 1.5 to 1.8, so the
    // offset is a third of the way from 12 to 3, which is 9, giving 39. Widths 190 and 240 take
    // the offsets of 1.8 and 2.5 in full: 33 and 25. At 50 the offset of 200 would give 230, and
    // the result stops at 180. Beyond the widest rule, 300 keeps 25.
    for (const auto [width, expected] : {std::pair{50, 180}, {150, 42}, {160, 39}, {190, 33}, {240, 25}, {300, 25}}) {
        EXPECT_NEAR(fieldOfViewAt(width), expected, 0.01f) << width;
    }
}

TEST_F(SceneParts, LightSetsCrossfadeAndIgnoreRequestsMeanwhile) {
    const auto room = Build(R"(
        components: [Light, LightCrossfaderManager: {lights: [Day, Portrait]}]
        children:
          - {name: Day, components: [LightCrossfader: {primaryLight: .., primaryLightIntensity: 0.8}]}
          - name: Portrait
            components:
              - Light
              - LightCrossfader: {primaryLight: .., primaryLightIntensity: 0.2, lights: {light: ., intensity: 0.5}})");
    // Both sets steer the root's light as their primary one, at 0.8 or 0.2. The fill light belongs
    // to the Portrait set alone, so it is off while Day is in use.
    const Light &sun = *room->Peek<Light>(), &fill = *room->Find("Portrait")->Peek<Light>();
    RunFrames();
    EXPECT_FLOAT_EQ(sun.Intensity(), 0.8f);
    EXPECT_FALSE(fill.IsActiveAndEnabled());

    using enum LightCrossfaderManager::SceneName;
    room->Peek<LightCrossfaderManager>()->SetSceneLighting(Profile, false);
    RunSeconds(0.5);
    // Half a second in, the shared light must be strictly between the two values, which shows a
    // gradual change and not a jump.
    EXPECT_TRUE(sun.Intensity() > 0.2f && sun.Intensity() < 0.8f);
    // Arrives in the middle of the fade and must be dropped. Had it been obeyed, the light would
    // be on its way back to 0.8; instead the fade ends at Portrait's values.
    room->Peek<LightCrossfaderManager>()->SetSceneLighting(Sanctuary, true);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(sun.Intensity(), 0.2f);
    EXPECT_FLOAT_EQ(fill.Intensity(), 0.5f);
    EXPECT_FALSE(room->Find("Day")->IsActiveSelf());
}

TEST_F(SceneParts, OnlyTheLatestCameraOfAShownHandleDrawsAndAFrozenImageLetsItRest) {
    const Window window({.size = {64, 64}, .offscreen = true});
    const auto stage = Build(R"(
        children:
          - {name: Set, active: false, components: [ReferenceCountedObjectToggler]}
          - name: Red
            components: [Camera: {background: "#FF0000"}, UI3DCamera: {handleName: Show, camera: ., objectRoot: Set}]
          - name: Blue
            components: [Camera: {background: "#0000FF"}, UI3DCamera: {handleName: Show, camera: ., objectRoot: Set}]
          - {name: Image, active: false, components: [RawImage, UI3DImage: {targetHandleName: Show, rawImage: .}]})");
    const auto image = stage->Find("Image");
    // Sums up the state in one string: "Set" if the shared object is active, then the names of the
    // enabled cameras. "SetBlue" therefore also says that Red is resting.
    const auto running = [&] {
        RunFrames(2);
        std::string names = stage->Find("Set")->IsActiveSelf() ? "Set" : "";
        for (const auto& camera : stage->GetComponentsInChildren<Camera>()) {
            if (camera->IsEnabled()) names += camera->Object().Name();
        }
        return names;
    };
    const auto pixel = [&] { return image->Peek<RawImage>()->GetTexture()->ReadPixels().Pixel(8, 8); };

    EXPECT_EQ(running(), "");
    image->SetActive(true);
    // Both cameras serve the same handle, and the later one, Blue, wins. When Blue is switched
    // off, Red takes over.
    EXPECT_EQ(running(), "SetBlue");
    EXPECT_TRUE(LooksLike(pixel(), {0, 0, 255}));
    stage->Find("Blue")->SetActive(false);
    EXPECT_EQ(running(), "SetRed");

    image->Peek<UI3DImage>()->SetFrozen(true);
    stage->Find("Blue")->SetActive(true);
    // Freezing stops the drawing and releases the shared object, even though Blue is available
    // again. The image keeps its last picture, which is Red's, until it is thawed.
    EXPECT_EQ(running(), "");
    EXPECT_TRUE(LooksLike(pixel(), {255, 0, 0}));
    image->Peek<UI3DImage>()->SetFrozen(false);
    EXPECT_EQ(running(), "SetBlue");
    EXPECT_TRUE(LooksLike(pixel(), {0, 0, 255}));
}

TEST_F(SceneParts, AnImageShowsTheTextureOfANewHandleAtOnceAndAFullScreenOneFollowsTheWindow) {
    Window window({.size = {64, 48}, .offscreen = true});
    const auto stage = Build(R"(
        children:
          - {name: Red, components: [Camera: {background: "#FF0000"}, UI3DCamera: {handleName: One, camera: .}]}
          - name: Green
            components:
              - Camera: {background: "#00FF00"}
              - UI3DCamera: {handleName: Two, camera: ., fullScreen: false, textureSize: [16, 16]}
          - {name: First, components: [RawImage, UI3DImage: {targetHandleName: One, rawImage: .}]}
          - {name: Second, components: [RawImage, UI3DImage: {targetHandleName: Two, rawImage: .}]})");
    const auto texture = [&](const char* image) { return stage->Find(image)->Peek<RawImage>()->GetTexture(); };
    RunFrames(2);
    // The first camera gives no size, so its texture takes the window's and follows it when it is
    // resized. The second has a fixed 16 by 16.
    EXPECT_EQ(texture("First")->Size(), (PixelSize{64, 48}));
    window.Resize({80, 40});
    RunFrames(2);
    EXPECT_EQ(texture("First")->Size(), (PixelSize{80, 40}));

    stage->Find("First")->Peek<UI3DImage>()->SetTargetHandleName("Two");
    // No frame passes after the change of name, so the new texture must be in place at once. Both
    // images now share the very same one.
    EXPECT_EQ(texture("First"), texture("Second"));
    EXPECT_EQ(texture("First")->Size(), (PixelSize{16, 16}));
    RunFrames(2);
    EXPECT_FALSE(stage->Find("Red")->Peek<Camera>()->IsEnabled()) << "no image shows its handle";
}

TEST_F(SceneParts, EveryCameraTakesTheAntialiasingOfTheQualityInUse) {
    using Ombrel::DeviceQualities::DeviceQualityManager;
    // The manager has to exist before the cameras' handlers and the call to Instance below.
    Build("{name: Quality, components: [DeviceQualityManager]}");
    Build("{prefab: sanctuary/QualityEffects}");
    const auto layerOf = [](const Handle<SceneObject>& camera) { return camera->Peek<PostProcessLayer>(); };
    const auto early = Build("{components: [Camera, GlobalPostProcessCameraHandler]}");
    RunFrames();
    auto& quality = DeviceQualityManager::Instance()->GetDeviceQuality();

    // One camera exists before the change of quality and one is built after it, so both the update
    // of existing cameras and the setup of new ones are covered. No frame passes before the late
    // camera is read.
    quality.ApplyUserQualitySettings("Medium");
    const auto late = Build("{components: [Camera, GlobalPostProcessCameraHandler]}");
    for (const auto& camera : {early, late}) {
        EXPECT_EQ(layerOf(camera)->AntialiasingMode(), Antialiasing::FastApproximate);
        EXPECT_TRUE(layerOf(camera)->FastMode());
    }
    for (const auto [name, mode] : {std::pair{"High", Antialiasing::Multisample}, {"Low", Antialiasing::None}}) {
        quality.ApplyUserQualitySettings(name);
        for (const auto& camera : {early, late}) EXPECT_EQ(layerOf(camera)->AntialiasingMode(), mode) << name;
    }
}

TEST_F(SceneParts, TwoFingersSlideEveryDollyTogetherAndNeverOffTheirTracks) {
    const Window window({.size = {200, 100}, .offscreen = true});
    // The dollies start apart, A at 0.5 and B with no position given, so that equal results show B
    // following A.
    const auto rig = Build(R"(
        components: [DollyTouchPanning: {dollyCams: [A, B], strength: 0.01}]
        children:
          - {name: Track, components: [DollyTrack: {points: [[0, 0, 0], [10, 0, 0]]}]}
          - {name: A, components: [VirtualCamera, CameraDolly: {track: Track, trackPosition: 0.5}]}
          - {name: B, components: [VirtualCamera, CameraDolly: {track: Track}]})");
    const auto positions = [&] {
        return std::pair(rig->Find("A")->Peek<CameraDolly>()->TrackPosition(),
                         rig->Find("B")->Peek<CameraDolly>()->TrackPosition());
    };
    // Plays one gesture with as many fingers as there are moves. They start 100 pixels apart, and
    // a frame runs after each stage so that touch, move and release are seen separately.
    const auto slide = [&](std::vector<float> moves) {
        using enum WindowEvent::Kind;
        for (const auto kind : {FingerDown, FingerMoved, FingerUp}) {
            for (int finger = 0; finger < std::ssize(moves); ++finger) {
                const float x = 50.0f + 100.0f * finger + (kind == FingerDown ? 0 : moves[finger]);
                Input::Feed({.kind = kind, .position = {x, 50}, .pointer = finger});
            }
            RunFrames();
        }
        return positions();
    };
    // The mean of the two fingers' moves, in pixels, times the strength; the first dolly leads the others.
    EXPECT_EQ(slide({20, 30}), std::pair(0.75f, 0.75f));
    // A mean of 50 pixels adds 0.5 to 0.75, and 1.25 is held at the end of the track, 1. The way
    // back starts from 1 and not from 1.25: the next slide of -50 gives 0.5.
    EXPECT_EQ(slide({40, 60}), std::pair(1.0f, 1.0f));
    EXPECT_EQ(slide({-60, -40}), std::pair(0.5f, 0.5f));
    EXPECT_EQ(slide({-60, -40}), std::pair(0.0f, 0.0f));
    EXPECT_EQ(slide({-60, -40}), std::pair(0.0f, 0.0f));
    // One finger or three must do nothing. The moves are positive and the dollies stand at 0, so a
    // slide that was wrongly accepted would show and not be hidden by the end of the track.
    EXPECT_EQ(slide({90}), std::pair(0.0f, 0.0f));
    EXPECT_EQ(slide({20, 20, 20}), std::pair(0.0f, 0.0f));
}

TEST_F(SceneParts, AnOrbitingCameraKeepsItsFirstDistanceBehindTheTarget) {
    const auto rig = Build(R"(
        components: [CameraOrbitor]
        children: [{name: Cat, position: [0, 0, 5]}, {name: Camera}])");
    // Init is called with the camera at the origin and the cat 5 units ahead, and that offset is
    // kept: with the cat at (3, 1, 12) the camera belongs at (3, 1, 7).
    rig->Peek<CameraOrbitor>()->Init(rig->Find("Cat"), rig->Find("Camera"));
    rig->Find("Cat")->SetPosition({3, 1, 12});
    RunFrames();
    EXPECT_EQ(rig->Find("Camera")->Position(), Vec3(3, 1, 7));
}

TEST_F(SceneParts, APhotoCameraFollowsItsOwnLookAtPointBeforeTheTarget) {
    const auto build = [&](bool hasPoint) {
        return Build(hasPoint ? R"(
            components: [VirtualCamera, CatPhotoCamPlayerInputSettings: {camera: ., cameraLookAtPoint: Point}]
            children: [{name: Point}])"
                              : "{components: [VirtualCamera, CatPhotoCamPlayerInputSettings: {camera: .}]}");
    };
    const auto cat = Build("{name: Cat}");
    for (const bool hasPoint : {false, true}) {
        const auto rig = build(hasPoint);
        const auto& settings = *rig->Peek<CatPhotoCamPlayerInputSettings>();
        const VirtualCamera& camera = *rig->Peek<VirtualCamera>();
        EXPECT_FALSE(rig->IsActiveSelf());

        settings.EnableCamera(true, cat);
        // The rig's own point takes precedence over the cat, both for following and for looking.
        const Handle<SceneObject> wanted = hasPoint ? rig->Find("Point") : cat;
        EXPECT_TRUE(rig->IsActiveSelf());
        EXPECT_EQ(std::pair(camera.Follow(), camera.LookAt()), std::pair(wanted, wanted));
        settings.EnableCamera(false, cat);
        EXPECT_FALSE(rig->IsActiveSelf());
        // Switching off also lets go of both targets, so the camera does not hold on to the cat.
        EXPECT_EQ(std::pair(camera.Follow(), camera.LookAt()), std::pair(Handle<SceneObject>(), Handle<SceneObject>()));
        settings.EnableCamera(true, nullptr);
        EXPECT_TRUE(rig->IsActiveSelf());
        // With no cat given, the camera is still switched on. It follows its own point if it has
        // one and otherwise nothing.
        EXPECT_EQ(camera.Follow(), hasPoint ? wanted : Handle<SceneObject>()) << hasPoint;
    }
}

TEST_F(SceneParts, TheSceneCameraEasesToAPlaceWithInputBlockedAndEndsExactlyThere) {
    const auto rig = Build(R"(
        components: [SanctuaryCameraManager: {camera: Camera, defaultSanctuaryCamera: Home, editSanctuaryCameraPos: Edit}]
        children:
          - {name: Camera, components: [Camera]}
          - {name: Home, position: [1, 2, 3], rotation: [0, 90, 0]}
          - {name: Edit, position: [-4, 5, -6], rotation: [30, 0, 0]})");
    auto& manager = *rig->Peek<SanctuaryCameraManager>();
    const SceneObject& camera = *rig->Find("Camera");
    const auto isAt = [&](std::string_view name) {
        const SceneObject& place = *rig->Find(name);
        // A rotation and its negated quaternion are the same turn, so the absolute value of the
        // dot product is compared with 1.
        return glm::distance(camera.Position(), place.Position()) < 1e-4f &&
               std::abs(glm::dot(camera.Rotation(), place.Rotation())) > 1 - 1e-6f;
    };
    // The rig names no place for these two positions, so the camera has to stay at the origin.
    for (const auto position : {SanctuaryCameraPositions::NUF1, SanctuaryCameraPositions::NUF2}) {
        manager.SetCameraPosition(position, false);
        EXPECT_EQ(camera.Position(), Vec3(0));
    }
    // Passing false moves the camera at once: no frame runs before the check.
    manager.SetCameraPosition(SanctuaryCameraPositions::Default, false);
    EXPECT_TRUE(isAt("Home"));

    manager.SetCameraPosition(SanctuaryCameraPositions::PropEditScreen, true);
    RunSeconds(0.5);
    // Half a second into the move the camera is at neither place and input is blocked. After 1.1
    // seconds in all it has arrived and input is free again.
    EXPECT_FALSE(isAt("Home") || isAt("Edit"));
    EXPECT_FALSE(EnableInputScope::EvaluateCurrentInputState());
    RunSeconds(0.6);
    EXPECT_TRUE(isAt("Edit"));
    EXPECT_TRUE(EnableInputScope::EvaluateCurrentInputState());
}

}  // namespace
