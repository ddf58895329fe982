/*
 * Remembers position, size and fullscreen state between runs in a small JSON file. `Kept` reads it
 * with checks, `Keep` writes it, and toggling fullscreen writes it at once. The key test is
 * separate and holds no state.
 */
#include "device/IWindow.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// Keeps the window in a file of the data folder, beside the save.
class DesktopWindow final : public IWindow {
public:
    std::optional<WindowPlacement> Kept() const override {
        const auto text = Files::Read(FilePath());
        if (!text) return std::nullopt;
        const Json file = Json::Parse(*text);
        // A missing size reads as 0 and so fails the check below, just as a size of 0 does.
        const int width = file["width"].IntOr(0), height = file["height"].IntOr(0);
        // A file from elsewhere may say anything: a window that nobody could use is not opened.
        if (width < 1 || height < 1 || width > MostPixels || height > MostPixels) return std::nullopt;
        // An odd position is pulled into range while an odd size rejects the whole file: x of
        // -20000 becomes -16384. Negative values are allowed, since a monitor may lie to the left
        // of or above the main one.
        return WindowPlacement{.x = std::clamp(file["x"].IntOr(0), -MostPixels, MostPixels),
                               .y = std::clamp(file["y"].IntOr(0), -MostPixels, MostPixels),
                               .size = {width, height},
                               .fullscreen = file["fullscreen"].BoolOr(false)};
    }

    void Keep(const Window& window) override {
        // An offscreen window must not overwrite the placement of the real one.
        if (window.IsOffscreen()) return;
        const WindowPlacement placement = window.Placement();
        Files::Write(FilePath(), Json(Json::Object{{"x", placement.x},
                                                   {"y", placement.y},
                                                   {"width", placement.size.width},
                                                   {"height", placement.size.height},
                                                   {"fullscreen", placement.fullscreen}})
                                     .Dump({.formatted = true}));
    }

    void ToggleFullscreen(Window& window) override {
        window.SetFullscreen(!window.IsFullscreen());
        Keep(window);
    }

private:
    static constexpr int MostPixels = 16384;

    static Files::Path FilePath() { return Files::DataFolder() / "window.json"; }
};

}  // namespace

IWindow& IWindow::Current() {
    static Resettable<DesktopWindow> window;
    return *window;
}

bool IWindow::IsFullscreenKey(const WindowEvent& event) {
    // Without the repeat test, holding the key down would flip the mode back and forth.
    if (event.kind != WindowEvent::Kind::KeyDown || event.isRepeat) return false;
    // F11 works with or without Alt; both Enter keys need it.
    return event.text == "F11" || (event.alt && (event.text == "Return" || event.text == "Keypad Enter"));
}

}  // namespace Device
