#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"

namespace {

TEST(WindowPicture, KeepsALandscapeShapeInTheMiddleOfAnyWindow) {
    struct Case {
        PixelSize window;
        PixelRect picture;
    };
    for (const auto& [window, picture] : {
             Case{{1280, 720}, {0, 0, 1280, 720}},
             Case{{1624, 750}, {0, 0, 1624, 750}},
             // As square as a tablet, and no squarer: a tall window has bars above and below.
             Case{{1024, 768}, {0, 0, 1024, 768}},
             Case{{750, 1624}, {0, 530, 750, 563}},
             Case{{1000, 1000}, {0, 125, 1000, 750}},
             // Wider than the widest phone: bars on both sides.
             Case{{3000, 900}, {450, 0, 2100, 900}},
             Case{{0, 0}, {0, 0, 1, 1}},
         }) {
        EXPECT_EQ(Window::PictureArea(window), picture) << window.width << "x" << window.height;
    }
}

TEST(WindowPicture, AWindowOnADisplayIsNoSmallerThanItsFloorOrTheDisplay) {
    struct Case {
        PixelSize asked;
        PixelSize usable;
        PixelSize opened;
    };
    constexpr PixelSize Smallest{1280, 720};
    for (const auto& [asked, usable, opened] : {
             Case{{1920, 1080}, {1920, 1080}, {1920, 1080}},
             // A tall window is widened to the floor, and its height kept.
             Case{{750, 1624}, {1920, 1700}, {1280, 1624}},
             Case{{1624, 400}, {1920, 1080}, {1624, 720}},
             // A display smaller than the floor gives the floor its own size.
             Case{{750, 1624}, {1024, 600}, {1024, 1624}},
             Case{{300, 200}, {1024, 600}, {1024, 600}},
         }) {
        EXPECT_EQ(Window::AtLeast(asked, Smallest, usable), opened) << asked.width << "x" << asked.height;
    }
}

TEST(WindowPicture, IsWhatTheGameDrawsAndTouches) {
    // Offscreen, as the driver plays, a window takes any size, under the floor too.
    Window window(
        {.size = {750, 1624}, .landscape = true, .smallest = {1280, 720}, .offscreen = true, .waitForDisplay = false});
    EXPECT_EQ(window.Size(), (PixelSize{750, 563}));
    EXPECT_EQ(window.WindowSize(), (PixelSize{750, 1624}));
    EXPECT_EQ(window.RenderSize(), (PixelSize{750, 563}));
    EXPECT_EQ(window.Capture().Size(), (PixelSize{750, 563}));
    window.Resize({1920, 1080});
    EXPECT_EQ(window.Size(), (PixelSize{1920, 1080}));
    EXPECT_FALSE(window.IsFullscreen());
    window.SetFullscreen(true);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(window.Placement().fullscreen);
    EXPECT_EQ(window.Placement().size, (PixelSize{1920, 1080})) << "the window to go back to";
}

Material FullScreen(std::string_view name, std::string_view colour) {
    const auto source = fmt::format(
        "#ifdef VERTEX\nvoid main() {{ gl_Position = vec4(aPosition, 1.0); }}\n#else\nvoid main() {{ oColour = {}; "
        "}}\n#endif",
        colour);
    return Material(std::make_shared<Shader>(std::string(name), source), RenderState::Flat(BlendMode::Opaque));
}

TEST(WindowPicture, StretchesOnlyWhatWasDrawnAgainAsTheWholePictureWouldShowIt) {
    const Material stripes =
        FullScreen("Stripes", "vec4(fract(gl_FragCoord.x / 7.0), fract(gl_FragCoord.y / 5.0), 0.5, 1.0)");
    const Material green = FullScreen("Green", "vec4(0.0, 1.0, 0.0, 1.0)");
    struct Case {
        PixelSize window;
        bool landscape;
    };
    // Two thirds of the picture, which fills the first window and has bars beside it in the second.
    for (const auto& [size, landscape] : {Case{{96, 54}, false}, Case{{160, 54}, true}}) {
        Window window({.size = size, .landscape = landscape, .offscreen = true, .waitForDisplay = false});
        window.SetRenderSize(PixelSize{window.Size().width * 2 / 3, 36});
        Graphics::SetTarget(window.Backbuffer());
        Graphics::DrawFullScreen(stripes);
        window.Present();
        const Image before = window.Shown();

        RenderTarget& picture = window.Backbuffer();
        Graphics::LimitDrawing(picture, PixelRect{20, 10, 7, 5});
        Graphics::SetTarget(picture);
        Graphics::DrawFullScreen(green);
        Graphics::LimitDrawing(picture, std::nullopt);
        window.Present();
        const Image partly = window.Shown();
        picture.NoteDrawn(std::nullopt);
        window.Present();

        EXPECT_FALSE(partly == before) << size.width;
        EXPECT_TRUE(partly == window.Shown()) << size.width;
    }
}

}  // namespace
