#include "device/IClipboard.h"
#include "engine/base/Statics.h"
#include "engine/render/Window.h"

namespace Device {
namespace {

/// The window's own clipboard. Without a window it holds nothing.
class DesktopClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override {
        if (Window* window = Window::Current()) window->SetClipboardText(text);
    }

    std::string Text() const override {
        const Window* window = Window::Current();
        return window ? window->ClipboardText() : std::string();
    }
};

}  // namespace

IClipboard& IClipboard::Current() {
    static Resettable<DesktopClipboard> clipboard;
    return *clipboard;
}

}  // namespace Device
