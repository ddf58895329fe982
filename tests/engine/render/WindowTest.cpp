#include <gtest/gtest.h>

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

TEST(WindowPicture, IsWhatTheGameDrawsAndTouches) {
    Window window({.size = {750, 1624}, .landscape = true, .offscreen = true, .waitForDisplay = false});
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

}  // namespace
