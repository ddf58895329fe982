#pragma once

#include "engine/render/Window.h"

#include <optional>

namespace Device {

/// What the platform lets the game do with its window. A phone's game fills its screen already; a desktop's window can
/// fill its screen too, and opens again where the player left it.
class IWindow {
public:
    static IWindow& Current();
    virtual ~IWindow() = default;

    /// The window of the last run, when it was kept.
    virtual std::optional<WindowPlacement> Kept() const = 0;
    /// Keeps the window's size, place and fullscreen state for the next start.
    virtual void Keep(const Window& window) = 0;

    /// Fills the screen, or goes back to the window, and keeps that.
    virtual void ToggleFullscreen(Window& window) = 0;
    /// The keys that do so: F11, and Alt+Enter.
    static bool IsFullscreenKey(const WindowEvent& event);
};

}  // namespace Device
