#pragma once

#include "engine/render/Image.h"
#include "engine/render/WindowEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RenderTarget;

struct WindowOptions {
    std::string title = "Velmora";
    PixelSize size{1280, 720};
    /// Needs no display and shows nothing, but draws and reads back like any other window.
    bool offscreen = false;
    bool waitForDisplay = true;
};

/// The one window, and the OpenGL ES 3 context behind everything that is drawn. The game draws into `Backbuffer` at the
/// render resolution, which `Present` stretches over the window when the two differ.
class Window {
public:
    /// Throws, in one sentence fit for the player, when there is no display or no OpenGL ES 3.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static Window* Current();

    std::vector<WindowEvent> PollEvents();
    bool IsOffscreen() const { return m_offscreen; }

    PixelSize Size() const { return m_size; }
    void Resize(PixelSize size);

    /// None follows the window. A chosen resolution keeps its share of the window's when that is resized.
    PixelSize RenderSize() const;
    void SetRenderSize(std::optional<PixelSize> size);

    /// Do not keep the reference: it changes with the size.
    RenderTarget& Backbuffer();
    /// While this is on, the backbuffer keeps its picture from one frame to the next, so that a frame may redraw only
    /// what changed. A window whose own buffer forgets it is then drawn through a target of the same size.
    void KeepPicture(bool keep) { m_keepPicture = keep; }
    /// What has been drawn since the last `Present`, without alpha.
    Image Capture();
    void Present();

    /// Text events arrive, and a phone shows its keyboard, only while this is on.
    void SetTextInput(bool enabled);
    /// The desktop's clipboard; an offscreen window keeps one of its own.
    void SetClipboardText(const std::string& text);
    std::string ClipboardText() const;
    /// The name that the driver gives its GPU.
    std::string GpuName() const;

private:
    struct Native;

    void ReadSize();

    std::unique_ptr<Native> m_native;
    bool m_offscreen;
    PixelSize m_size;
    Vec2 m_renderScale{1.0f};
    bool m_keepPicture = false;
    std::shared_ptr<RenderTarget> m_windowTarget;
    std::shared_ptr<RenderTarget> m_scaledTarget;
};
