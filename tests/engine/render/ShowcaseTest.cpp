// The whole engine at once: a lit, shadowed, skinned and blending mesh, in a picture, in a masked list.

#include <csignal>
#include <cstdlib>

#include "Worm.h"
#include "engine/base/Clock.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Frame.h"
#include "support/GraphicsTest.h"

namespace {

// Both colours repeat the scene text below: Page is the tint of the nameless Canvas child,
// Backdrop the Camera's background. The pixel checks hold only while the two places agree.
constexpr Colour32 Page{0x3F, 0xA7, 0xA7, 255};
constexpr Colour32 Backdrop{0xF7, 0xD9, 0xC4, 255};

constexpr std::string_view Scene = R"(
children:
  - name: Camera
    position: [0, 5, -10]
    rotation: [18, 0, 0]
    components: [Camera: {fieldOfView: 35, background: "#F7D9C4"}]
  - rotation: [50, 55, 0]
    components:
      - Light: {colour: "#FFF1DC", intensity: 0.6, shadowStrength: 0.9, shadowBox: 20}
      - Light: {kind: Ambient, groundColour: "#D9BFB0", intensity: 0.55}
  - rotation: [90, 0, 0]
    scale: [20, 8, 1]
    components: [MeshRenderer: {mesh: Quad, materials: {shader: Lit, properties: {_Colour: "#E2D0FA"}}}]
  - model: Worm
    components:
      - ClipPlayer: {playAutomatically: true, clips: {Bow: {tracks: {
          "Top:rotation.z": {0: 0, 0.5: 45}, "Skin:blendShape.Fat": {0: 0, 0.5: 80}}}}}
  - components: [EventSystem, Canvas: {referenceSize: [640, 360]}]
    children:
      - {tint: "#3FA7A7"}
      - name: List
        size: [400, 300]
        image: round
        components: [Mask, ScrollView: {content: Content}]
        children:
          - name: Content
            anchor: stretch-top
            size: [0, 600]
            tint: panel
            blocksTouches: true
            children:
              - {name: Picture, anchor: stretch-top, size: [0, 300], components: [RawImage: {raycastTarget: true}, Button]}
)";

class Showcase : public EngineTest {
protected:
    void Open(bool offscreen) {
        m_window.emplace(WindowOptions{.size = {640, 360}, .offscreen = offscreen, .waitForDisplay = false});
        // The bytes have to be mounted before Build, because the scene's `model: Worm` is loaded
        // from them.
        MountModel("Worm", WormGlb());
        m_root = Build(Scene);
        // One texture joins the two halves of the scene: the Camera draws into it and the RawImage
        // shows it. Its 800 by 600 pixels have the 4:3 shape of the 400 by 300 picture, so the
        // worm is not stretched.
        const auto target = RenderTarget::Temporary({800, 600}, {.samples = 4});
        m_root->GetComponentInChildren<Camera>()->SetTarget(target);
        m_root->GetComponentInChildren<RawImage>()->SetTexture(target);
        RunSeconds(1);
    }

    Image Shoot(std::string_view name) {
        // The step comes before the capture so that changes made since the last frame, such as a
        // new scroll position, are in the picture.
        Frame::Step();
        const Image picture = m_window->Capture();
        KeepPicture(picture, name);
        return picture;
    }

    /// Runs the window as the game does, for ten real seconds or more if need be.
    bool PlayUntil(const std::function<bool()>& condition) {
        // The condition is tested before each frame and once more after the loop, so that the last
        // frame's effect counts too.
        for (int frame = 0; frame < 1000 && !condition(); ++frame) {
            for (WindowEvent& event : m_window->PollEvents()) {
                m_askedToClose |= event.kind == WindowEvent::Kind::CloseRequested;
                Input::Feed(std::move(event));
            }
            Clock::Advance(FrameSeconds);
            Frame::Step();
            m_window->Present();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    // The margin of 70 parts the worm's orange from the Backdrop, whose red is only 247 - 196 = 51
    // above its blue.
    static bool IsWorm(Colour32 colour) { return colour.r > colour.b + 70; }

    std::optional<Window> m_window;
    Handle<SceneObject> m_root;
    bool m_askedToClose = false;
};

TEST_F(Showcase, ALivePictureScrollsInsideItsMask) {
    Open(true);
    const Image before = Shoot("showcase");
    // Pixel rows count up from the bottom. The centred list covers x 120 to 520 and y 30 to 330,
    // so (121, 328) lies within its rectangle but outside its rounding.
    EXPECT_TRUE(IsWorm(before.Pixel(320, 150)));
    EXPECT_TRUE(LooksLike(before.Pixel(480, 300), Backdrop));
    EXPECT_TRUE(LooksLike(before.Pixel(121, 328), Page)) << "the mask's round corner";

    // Half of the hidden 600 - 300 = 300 units moves the content up by 150, so what was at y 150
    // is now at 300. The picture then reaches up to 480, and only the mask keeps it from y 340.
    m_root->GetComponentInChildren<ScrollView>()->SetNormalisedPosition(Vertical, 0.5f);
    const Image after = Shoot("showcase-scrolled");
    EXPECT_TRUE(LooksLike(after.Pixel(320, 300), before.Pixel(320, 150), 6));
    EXPECT_TRUE(LooksLike(after.Pixel(320, 340), Page));
}

/// Needs a display and xdotool: tests/play/real-window.sh runs it.
TEST_F(Showcase, DISABLED_ARealWindowTakesAClickIsResizedAndCloses) {
    const auto desktop = [](std::string_view command) {
        ASSERT_EQ(std::system(fmt::format("xdotool search --sync --name Velmora {}", command).c_str()), 0);
    };
    Open(false);
    std::optional<Vec2> click;
    m_root->GetComponentInChildren<Button>()->OnClick.Subscribe(nullptr, [&] { click = Input::MousePosition(); });

    desktop("mousemove --window %1 300 100 click 1");
    ASSERT_TRUE(PlayUntil([&] { return click.has_value(); }));
    // The tool counts 100 down from the top, while the input counts up from the bottom: 360 - 100
    // = 260.
    EXPECT_LT(glm::distance(*click, Vec2(300, 260)), 1);

    desktop("windowsize %1 960 540");
    ASSERT_TRUE(PlayUntil([&] { return m_window->Size() == PixelSize{960, 540}; }));
    const Image picture = Shoot("showcase-window");
    // The canvas grows with the window by 960 / 640 = 1.5, which takes the worm's (320, 150) to
    // (480, 225).
    EXPECT_TRUE(IsWorm(picture.Pixel(480, 225)));
    EXPECT_TRUE(LooksLike(picture.Pixel(959, 539), Page));

    std::raise(SIGTERM);  // There is no window manager to press a close button in.
    EXPECT_TRUE(PlayUntil([&] { return m_askedToClose; }));
}

}  // namespace
