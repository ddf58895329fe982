#include "device/IClipboard.h"
#include "engine/base/Statics.h"
#include "engine/render/Window.h"

namespace Device {
namespace {

/// The window's own clipboard; without a window, one of its own.
class DesktopClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override {
        if (Window* window = Window::Current()) return window->SetClipboardText(text);
        m_text = text;
    }

    std::string Text() const override {
        const Window* window = Window::Current();
        return window ? window->ClipboardText() : m_text;
    }

private:
    std::string m_text;
};

}  // namespace

IClipboard& IClipboard::Current() {
    static Resettable<DesktopClipboard> clipboard;
    return *clipboard;
}

}  // namespace Device
