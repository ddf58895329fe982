/*
 * Opens the single SDL window with its OpenGL ES 3.0 context, turns SDL's events into WindowEvent
 * values and puts finished frames on show. Changes of size end in ReadSize, which works out the
 * picture's rectangle and makes a fresh window target. Drawing goes to what Backbuffer hands out,
 * either that target or a separate scaled one, and Present stretches the scaled one over the
 * window if it exists. PollEvents maps positions through the same rectangle, so input and picture
 * agree under bars and scaling.
 */
#include "engine/render/Window.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/gpu/GpuContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Kind = WindowEvent::Kind;

// Not owned. Set once the native window exists, so an attempt that fails to open one leaves it
// null and another can follow.
Window* currentWindow = nullptr;

// SDL_GetError holds the latest failure, so call this straight after the SDL call that failed.
[[noreturn]] void Fail(std::string_view need) {
    throw std::runtime_error(fmt::format("Velmora needs {} ({}).", need, SDL_GetError()));
}

/// Keeps SDL's video running while it lives.
struct Video {
    // The video driver is chosen during SDL_InitSubSystem, so its hint has to be set before that.
    explicit Video(bool offscreen) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        const bool wasAskedToHide = offscreen || SDL_getenv("SDL_VIDEODRIVER");
        if (offscreen) {
            // Override priority is needed to win over an SDL_VIDEODRIVER set in the environment,
            // which beats a hint of normal priority.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Fail("a display to open its window on");
        }
        // Without a display SDL falls back on a window that nobody can see or close.
        if (!wasAskedToHide && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
            // A constructor that throws gets no destructor call, so the subsystem has to be closed
            // by hand here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("Velmora needs a display to open its window on.");
        }
    }
    ~Video() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Lets a later window in the same process choose its driver afresh instead of inheriting
        // "offscreen".
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
};

std::optional<Kind> WindowChange(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user, while
        // RESIZED covers only those from outside.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Kind::Resized;
        case SDL_WINDOWEVENT_MINIMIZED: return Kind::Minimised;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Kind::Restored;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Kind::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST: return Kind::FocusLost;
        default: return std::nullopt;
    }
}

/// Positions come out as fractions of the window from its top left.
std::optional<WindowEvent> Translate(const SDL_Event& event, Vec2 windowSize) {
    // SDL already gives touches as fractions from 0 to 1, unlike the mouse positions below, which
    // are divided by the window's size.
    const auto finger = [&](Kind kind) {
        return WindowEvent{kind, {event.tfinger.x, event.tfinger.y}, event.tfinger.fingerId};
    };
    const auto button = [&](Kind kind) {
        // SDL counts buttons from 1 (left 1, middle 2, right 3), so subtracting one gives 0, 1 and
        // 2.
        return WindowEvent{kind, Vec2(event.button.x, event.button.y) / windowSize, event.button.button - 1};
    };
    const auto key = [&](Kind kind) {
        const SDL_Keycode code = event.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : event.key.keysym.sym;
        return WindowEvent{.kind = kind,
                           .text = SDL_GetKeyName(code),
                           .isRepeat = event.key.repeat != 0,
                           .control = (event.key.keysym.mod & KMOD_CTRL) != 0,
                           .shift = (event.key.keysym.mod & KMOD_SHIFT) != 0,
                           .alt = (event.key.keysym.mod & KMOD_ALT) != 0};
    };
    switch (event.type) {
        case SDL_QUIT: return WindowEvent{Kind::CloseRequested};
        case SDL_MOUSEBUTTONDOWN: return button(Kind::MouseDown);
        case SDL_MOUSEBUTTONUP: return button(Kind::MouseUp);
        case SDL_MOUSEMOTION: return WindowEvent{Kind::MouseMoved, Vec2(event.motion.x, event.motion.y) / windowSize};
        case SDL_MOUSEWHEEL:
            return WindowEvent{.kind = Kind::Wheel,
                               .position = Vec2(event.wheel.mouseX, event.wheel.mouseY) / windowSize,
                               .wheel = event.wheel.preciseY};
        case SDL_FINGERDOWN: return finger(Kind::FingerDown);
        case SDL_FINGERMOTION: return finger(Kind::FingerMoved);
        case SDL_FINGERUP: return finger(Kind::FingerUp);
        case SDL_KEYDOWN: return key(Kind::KeyDown);
        case SDL_KEYUP: return key(Kind::KeyUp);
        case SDL_TEXTINPUT: return WindowEvent{.kind = Kind::Text, .text = event.text.text};
        case SDL_WINDOWEVENT:
            if (const auto kind = WindowChange(event.window)) {
                return WindowEvent{*kind};
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

/// The usable area of the display that holds that point, or of the first display; none without a display.
std::optional<PixelSize> UsableArea(std::optional<Vec2> position) {
    int display = 0;
    if (position) {
        const SDL_Point point{static_cast<int>(position->x), static_cast<int>(position->y)};
        // A failed lookup gives a negative index, which becomes display 0.
        display = std::max(SDL_GetPointDisplayIndex(&point), 0);
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w < 1 || usable.h < 1) return std::nullopt;
    return PixelSize{usable.w, usable.h};
}

}  // namespace

// Everything SDL and GL own for the window. If a step of the constructor throws, the members
// already built are released again.
struct Window::Native {
    /// Gives back the least size that the window then keeps: none offscreen.
    Native(const WindowOptions& options, PixelSize& smallest) : video(options.offscreen) {
        // Context attributes count only for windows and contexts created after them, so they all
        // come before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
            SDL_GL_SetAttribute(channel, 8);
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        const auto place = [&](float Vec2::* axis) {
            return options.position ? static_cast<int>((*options.position).*axis) : int{SDL_WINDOWPOS_CENTERED};
        };
        smallest = {0, 0};
        if (!options.offscreen) {
            // If the display's area is unknown, the wanted least size stands in for it and so
            // passes unreduced. Otherwise the smaller of the two wins on each axis: 480x270 on a
            // usable 400x800 gives 400x270.
            const PixelSize usable = UsableArea(options.position).value_or(options.smallest);
            smallest = AtLeast({0, 0}, options.smallest, usable);
        }
        // With the same size passed twice this is a plain lower bound: asking for 320x600 with a
        // least size of 480x270 gives 480x600.
        const PixelSize size = AtLeast(options.size, smallest, smallest);
        window.reset(SDL_CreateWindow(options.title.c_str(), place(&Vec2::x), place(&Vec2::y), size.width, size.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (window) {
            context.reset(SDL_GL_CreateContext(window.get()));
        }
        if (!context) {
            Fail("OpenGL ES 3.0, which this computer's graphics driver does not offer");
        }
        // Acts on the current context, which SDL_GL_CreateContext has just made this one.
        SDL_GL_SetSwapInterval(options.waitForDisplay ? 1 : 0);
        // SDL may begin with text input on, so it is stopped here and Text events wait for
        // SetTextInput(true).
        SDL_StopTextInput();
        if (!options.offscreen) SDL_SetWindowMinimumSize(window.get(), smallest.width, smallest.height);
        gpu.emplace();
    }

    // The order of these four matters: they are destroyed from the last to the first, so the GPU
    // objects go while the context lives, the context before its window, and the window before
    // SDL's video.
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, &SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, &SDL_GL_DeleteContext};
    std::optional<GpuContext> gpu;
};

Window::Window(const WindowOptions& options)
    : m_offscreen(options.offscreen), m_landscape(options.landscape), m_size(options.size), m_windowSize(options.size) {
    if (currentWindow) {
        throw std::logic_error("There can be only one window");
    }
    m_native = std::make_unique<Native>(options, m_smallest);
    currentWindow = this;
    ReadSize();
    // Made as a window first, so that it knows the window to go back to.
    if (options.fullscreen) SetFullscreen(true);
}

// The members go after this body, in reverse order of declaration, so the window lets go of its
// two targets before m_native takes the context down.
Window::~Window() {
    currentWindow = nullptr;
}

Window* Window::Current() {
    return currentWindow;
}

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    for (SDL_Event native; SDL_PollEvent(&native);) {
        PixelSize desktopSize;  // In the desktop's units, which are not pixels on a dense display.
        SDL_GetWindowSize(m_native->window.get(), &desktopSize.width, &desktopSize.height);
        std::optional<WindowEvent> event = Translate(native, desktopSize.ToVec2());
        if (!event) {
            continue;
        }
        // Sizes are read again before the position is mapped, so this event and those after it use
        // the new rectangle, and the caller finds Size already up to date.
        if (event->kind == Kind::Resized) {
            ReadSize();
        }
        // From a fraction of the window to the picture's pixels, counted from its bottom left.
        const Vec2 window = m_windowSize.ToVec2();
        // In a landscape window of 1000x1000 the picture is 1000x750, starting at y 125. A click
        // at fraction (0.5, 0.25) is at (500, 750) in the window, five sixths of the way up the
        // picture, so at full resolution it comes out as (500, 625). A click on a bar lands
        // outside the picture: fraction 0.95 down gives y -75.
        const Vec2 inWindow{event->position.x * window.x, (1 - event->position.y) * window.y};
        const Vec2 inPicture = (inWindow - Vec2(m_picture.x, m_picture.y)) / Vec2(m_picture.width, m_picture.height);
        event->position = inPicture * RenderSize().ToVec2();
        // Control and shift are taken from the state at polling time for every event, replacing
        // what Translate filled in for keys.
        event->control = (SDL_GetModState() & KMOD_CTRL) != 0;
        event->shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        // A key's own event knows whether Alt was down with it, even when Alt has been let go since.
        if (event->kind != Kind::KeyDown && event->kind != Kind::KeyUp)
            event->alt = (SDL_GetModState() & KMOD_ALT) != 0;
        events.push_back(std::move(*event));
    }
    return events;
}

// Shrinks one axis at most. A 3000x1000 window is wider than 21:9, so the picture becomes
// 2333x1000 at x 333, and the odd pixel left over goes to the right bar. Sizes below 1 count as 1,
// which keeps the aspect finite.
PixelRect Window::PictureArea(PixelSize window) {
    const PixelSize whole{std::max(window.width, 1), std::max(window.height, 1)};
    const float aspect = std::clamp(whole.Aspect(), SquarestPicture, WidestPicture);
    PixelSize picture = whole;
    if (whole.Aspect() < aspect) {
        picture.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(whole.width) / aspect)));
    } else if (whole.Aspect() > aspect) {
        picture.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(whole.height) * aspect)));
    }
    return {(whole.width - picture.width) / 2, (whole.height - picture.height) / 2, picture.width, picture.height};
}

// Only ever raises a size: each axis gets at least the smaller of the least size and the usable
// area, and a larger request passes unchanged.
PixelSize Window::AtLeast(PixelSize asked, PixelSize smallest, PixelSize usable) {
    return {std::max(asked.width, std::min(smallest.width, usable.width)),
            std::max(asked.height, std::min(smallest.height, usable.height))};
}

void Window::Resize(PixelSize size) {
    // This value lasts only offscreen, where m_smallest is zero and so any positive size passes.
    // On a display SDL applies its own minimum and ReadSize then replaces the value with the real
    // one.
    m_windowSize = AtLeast(size, m_smallest, m_smallest);
    if (!m_offscreen) {
        SDL_SetWindowSize(m_native->window.get(), size.width, size.height);
    }
    ReadSize();
}

void Window::ReadSize() {
    if (!m_offscreen) {
        // The drawable size is in pixels, which can exceed the desktop units of SDL_GetWindowSize
        // on a dense display.
        SDL_GL_GetDrawableSize(m_native->window.get(), &m_windowSize.width, &m_windowSize.height);
    }
    m_windowSize = {std::max(m_windowSize.width, 1), std::max(m_windowSize.height, 1)};
    m_picture = m_landscape ? PictureArea(m_windowSize) : PixelRect{0, 0, m_windowSize.width, m_windowSize.height};
    m_size = {m_picture.width, m_picture.height};
    // A new target each time, so references from an earlier Backbuffer call may no longer hold. It
    // has no picture yet, hence the flag below, which makes the next stretch cover everything.
    m_windowTarget = std::make_shared<RenderTarget>(m_windowSize);
    m_windowShowsPicture = false;
    // An offscreen surface cannot be resized, so an ordinary target stands in for it.
    m_windowTarget->m_isWindow = !m_offscreen;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == m_fullscreen) return;
    // Must come before m_fullscreen is set, because Placement then answers from m_windowed instead
    // of asking SDL.
    if (fullscreen) m_windowed = Placement();
    m_fullscreen = fullscreen;
    if (m_offscreen) return;
    SDL_SetWindowFullscreen(m_native->window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    ReadSize();
}

bool Window::IsFullscreen() const {
    return m_fullscreen;
}

WindowPlacement Window::Placement() const {
    if (m_fullscreen) return {m_windowed.x, m_windowed.y, m_windowed.size, true};
    WindowPlacement placement{.size = m_windowSize};
    if (!m_offscreen) {
        SDL_GetWindowPosition(m_native->window.get(), &placement.x, &placement.y);
        // Replaces the size in pixels with one in desktop units, the units in which a window is
        // created.
        SDL_GetWindowSize(m_native->window.get(), &placement.size.width, &placement.size.height);
    }
    return placement;
}

PixelSize Window::RenderSize() const {
    const Vec2 size = glm::max(glm::round(m_size.ToVec2() * m_renderScale), 1.0f);
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

void Window::SetRenderSize(std::optional<PixelSize> size) {
    // Kept as a share of the picture on each axis, not as a size: 1280x720 chosen at 1920x1080
    // stores two thirds, and after a resize to 1500x900 RenderSize gives 1000x600.
    m_renderScale = size ? size->ToVec2() / m_size.ToVec2() : Vec2(1.0f);
}

RenderTarget& Window::Backbuffer() {
    const PixelSize size = RenderSize();
    // Compared with the whole window, not the picture, so a window with bars always draws through
    // the scaled target, even at full resolution. Dropping that target tells Present that there is
    // nothing to stretch.
    if (size == m_windowSize && !(m_keepPicture && m_windowTarget->IsWindow())) {
        m_scaledTarget.reset();
        return *m_windowTarget;
    }
    if (!m_scaledTarget || m_scaledTarget->Size() != size) {
        m_scaledTarget = std::make_shared<RenderTarget>(size);
    }
    return *m_scaledTarget;
}

Image Window::Capture() {
    return Backbuffer().ReadPixels().Converted(PixelFormat::Rgb8);
}

/// The window's pixels whose colour a stretched picture's rectangle can change, with a pixel of the picture around it
/// for the filtering that blends each with its neighbours.
PixelRect Window::InWindow(const PixelRect& rendered) const {
    // Needs m_scaledTarget. With a 1280x720 target shown at 1920x1080 the scale is 1.5, and the
    // area {10, 20, 100, 50} becomes {13, 28, 154, 79}: low edges round down, high edges up, after
    // a margin of one pixel. Clamping to the picture keeps the area off the bars.
    const Vec2 scale = m_size.ToVec2() / m_scaledTarget->Size().ToVec2();
    const Vec2 low = glm::max(glm::floor((Vec2(rendered.x, rendered.y) - 1.0f) * scale), Vec2(0));
    const Vec2 high = glm::min(
        glm::ceil((Vec2(rendered.x + rendered.width, rendered.y + rendered.height) + 1.0f) * scale), m_size.ToVec2());
    return {m_picture.x + static_cast<int>(low.x), m_picture.y + static_cast<int>(low.y),
            static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y)};
}

Image Window::Shown() const {
    return m_windowTarget->ReadPixels().Converted(PixelFormat::Rgb8);
}

void Window::Present() {
    if (m_scaledTarget) {
        // A window of our own keeps its picture, so only what was drawn since the last frame is stretched over it
        // again.
        auto drawn = m_scaledTarget->TakeDrawnAreas();
        // A swap leaves a real window's back buffer undefined, so there the whole picture is
        // stretched every time. No list means everything; an empty list means nothing needs
        // stretching.
        if (m_windowTarget->IsWindow() || !m_windowShowsPicture) drawn.reset();
        const auto stretch = [&] {
            if (m_size == m_windowSize) {
                Graphics::Blit(m_scaledTarget, *m_windowTarget);
            } else {
                Graphics::BlitInto(m_scaledTarget, *m_windowTarget, m_picture);
            }
        };
        if (!drawn) stretch();
        for (const PixelRect& area : drawn.value_or(std::vector<PixelRect>{})) {
            // Each pass repeats the full stretch but lets it touch only this area, so the scaling
            // lines up exactly with what is already there.
            Graphics::LimitDrawing(*m_windowTarget, InWindow(area));
            stretch();
        }
        // Lifted again, or later drawing into the window would stay confined to the last area.
        Graphics::LimitDrawing(*m_windowTarget, std::nullopt);
        m_windowShowsPicture = true;
    }
    if (m_offscreen) {
        Graphics::Finish();
    } else {
        SDL_GL_SwapWindow(m_native->window.get());
    }
    m_native->gpu->TrimPool();
}

void Window::SetTextInput(bool enabled) {
    (enabled ? SDL_StartTextInput : SDL_StopTextInput)();
}

void Window::SetClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string Window::ClipboardText() const {
    // SDL allocates this string for the caller, so it is copied before being freed. Null becomes
    // an empty string.
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

std::string Window::GpuName() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}
