#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "game/sanctuary/ambience/LightCrossfader.h"
#include "game/sanctuary/camera/AspectRatioRules.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "support/EngineTest.h"
#include "support/GraphicsTest.h"

namespace {

using SceneParts = EngineTest;

TEST_F(SceneParts, TheCameraMixesTheRulesNearestToTheScreensShape) {
    const auto fieldOfViewAt = [&](int width) {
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
    const Light &sun = *room->Peek<Light>(), &fill = *room->Find("Portrait")->Peek<Light>();
    RunFrames();
    EXPECT_FLOAT_EQ(sun.Intensity(), 0.8f);
    EXPECT_FALSE(fill.IsActiveAndEnabled());

    using enum LightCrossfaderManager::SceneName;
    room->Peek<LightCrossfaderManager>()->SetSceneLighting(Profile, false);
    RunSeconds(0.5);
    EXPECT_TRUE(sun.Intensity() > 0.2f && sun.Intensity() < 0.8f);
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
    EXPECT_EQ(running(), "SetBlue");
    EXPECT_TRUE(LooksLike(pixel(), {0, 0, 255}));
    stage->Find("Blue")->SetActive(false);
    EXPECT_EQ(running(), "SetRed");

    image->Peek<UI3DImage>()->SetFrozen(true);
    stage->Find("Blue")->SetActive(true);
    EXPECT_EQ(running(), "");
    EXPECT_TRUE(LooksLike(pixel(), {255, 0, 0}));
    image->Peek<UI3DImage>()->SetFrozen(false);
    EXPECT_EQ(running(), "SetBlue");
    EXPECT_TRUE(LooksLike(pixel(), {0, 0, 255}));
}

}  // namespace
