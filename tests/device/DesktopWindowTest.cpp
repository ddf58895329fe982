/*
 * Checks which saved window placement a new start gets back, and which key events toggle
 * fullscreen. The placement tests write window.json into the data folder and ask the current
 * window what it kept; the key test needs no file.
 */
#include "device/IWindow.h"
#include "engine/base/Files.h"
#include "support/EngineTest.h"

namespace {

using Device::IWindow;

class KeptWindow : public EngineTest {
protected:
    static std::optional<WindowPlacement> Read(std::string_view file) {
        Files::Write(Files::DataFolder() / "window.json", file);
        return IWindow::Current().Kept();
    }
};

TEST_F(KeptWindow, OpensAsTheLastRunLeftIt) {
    // Has to come before the first Read, which leaves a window.json behind.
    EXPECT_FALSE(IWindow::Current().Kept()) << "a first start has no window to go back to";
    EXPECT_EQ(Read(R"({"x": 40, "y": -20, "width": 750, "height": 1624, "fullscreen": true})"),
              (WindowPlacement{40, -20, {750, 1624}, true}));
    // A file without the fullscreen field gives a windowed placement.
    EXPECT_EQ(Read(R"({"x": 10, "y": 20, "width": 800, "height": 600})"), (WindowPlacement{10, 20, {800, 600}, false}));
}

TEST_F(KeptWindow, OpensNoWindowThatNobodyCouldUse) {
    for (const std::string_view file : {R"({"width": 0, "height": 600})", R"({"width": 800, "height": -1})",
                                        R"({"width": 99999, "height": 600})", R"([1, 2])", "not a file at all", ""}) {
        EXPECT_FALSE(Read(file)) << file;
    }
    // A far-off position, unlike an unusable size, still gives a placement: x is brought from
    // -99999999 to -16384.
    EXPECT_EQ(Read(R"({"x": -99999999, "y": 99999999, "width": 800, "height": 600})")->x, -16384);
}

TEST_F(KeptWindow, ToggledByF11AndAltEnter) {
    using Kind = WindowEvent::Kind;
    struct Case {
        WindowEvent event;
        bool toggles;
    };
    // Only a fresh press counts, so holding F11 down toggles once, and Return needs Alt with it.
    for (const auto& [event, toggles] : {
             Case{{.kind = Kind::KeyDown, .text = "F11"}, true},
             Case{{.kind = Kind::KeyDown, .text = "Return", .alt = true}, true},
             Case{{.kind = Kind::KeyDown, .text = "Keypad Enter", .alt = true}, true},
             Case{{.kind = Kind::KeyDown, .text = "Return"}, false},
             Case{{.kind = Kind::KeyUp, .text = "F11"}, false},
             Case{{.kind = Kind::KeyDown, .text = "F11", .isRepeat = true}, false},
             Case{{.kind = Kind::KeyDown, .text = "F10"}, false},
         }) {
        EXPECT_EQ(IWindow::IsFullscreenKey(event), toggles) << event.text << (event.alt ? " with Alt" : "");
    }
}

}  // namespace
