#pragma once

#include "engine/render/Image.h"
#include "engine/render/WindowEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RenderTarget;

/// Where a window is on the desktop, in the desktop's units, and whether it fills its screen.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    PixelSize size{1280, 720};
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

struct WindowOptions {
    std::string title = "Velmora";
    PixelSize size{1280, 720};
    /// Centred when none is given.
    std::optional<Vec2> position;
    bool fullscreen = false;
    /// The picture keeps a landscape shape, with bars where the window's is another (`Window::PictureArea`).
    bool landscape = false;
    /// A window on a display is never smaller than this, nor than the display's usable area where that is smaller
    /// (`Window::AtLeast`): a narrower one is widened and shows its picture between bars. An offscreen one takes any
    /// size.
    PixelSize smallest{480, 270};
    /// Needs no display and shows nothing, but draws and reads back like any other window.
    bool offscreen = false;
    bool waitForDisplay = true;
};

/// The one window, and the OpenGL ES 3 context behind everything that is drawn. The game draws into `Backbuffer` at the
/// render resolution, which `Present` stretches over the window when the two differ: an offscreen window keeps its
/// picture, so there only the parts drawn since the last frame. A `landscape` window's picture
/// keeps a shape between `SquarestPicture` and `WidestPicture`: a window of another shape shows it at the largest size
/// that fits, in the middle, with black bars beside or above and below it. `Size` is the picture's.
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

    static constexpr float SquarestPicture = 4.0f / 3.0f;
    static constexpr float WidestPicture = 21.0f / 9.0f;
    /// Where the picture lies in a window of that many pixels.
    static PixelRect PictureArea(PixelSize window);
    /// The size that a window asked for gets on a display with that usable area.
    static PixelSize AtLeast(PixelSize asked, PixelSize smallest, PixelSize usable);

    PixelSize Size() const { return m_size; }
    /// The whole window's pixels, bars and all.
    PixelSize WindowSize() const { return m_windowSize; }
    void Resize(PixelSize size);

    /// Fills the screen that the window is on, or goes back to the window that it was.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    /// The window as it is, or was before it filled the screen, so that a fullscreen window starts again as one.
    WindowPlacement Placement() const;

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
    /// What an offscreen window shows since the last `Present`, bars and all, without alpha.
    Image Shown() const;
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
    PixelRect InWindow(const PixelRect& rendered) const;

    std::unique_ptr<Native> m_native;
    bool m_offscreen;
    bool m_landscape;
    PixelSize m_smallest;
    PixelSize m_size;
    PixelSize m_windowSize;
    PixelRect m_picture;
    bool m_fullscreen = false;
    WindowPlacement m_windowed;
    Vec2 m_renderScale{1.0f};
    bool m_keepPicture = false;
    std::shared_ptr<RenderTarget> m_windowTarget;
    std::shared_ptr<RenderTarget> m_scaledTarget;
    /// Whether the window's target holds the whole of a picture stretched over it, so that a frame may stretch only a
    /// part again.
    bool m_windowShowsPicture = false;
};
