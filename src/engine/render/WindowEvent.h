#pragma once

#include "engine/base/Maths.h"

#include <cstdint>
#include <string>

/// Something that the player or the desktop did to the window. Positions are in pixels of the render resolution,
/// counted from the bottom left.
struct WindowEvent {
    enum class Kind {
        CloseRequested,
        Resized,
        Minimised,
        Restored,
        FocusGained,
        FocusLost,
        MouseDown,
        MouseMoved,
        MouseUp,
        Wheel,
        FingerDown,
        FingerMoved,
        FingerUp,
        KeyDown,
        KeyUp,
        Text,
    };

    Kind kind = Kind::CloseRequested;
    Vec2 position{0.0f};
    /// The finger, or the mouse button: 0 left, 1 middle, 2 right.
    std::int64_t pointer = 0;
    /// Notches away from the player.
    float wheel = 0;
    /// A key's name ("Escape", "Backspace", "Return", "Left", "A", "F1"; a phone's back key is "Escape"), or typed
    /// text.
    std::string text{};
    bool isRepeat = false;
    bool control = false;
    bool shift = false;
    bool alt = false;
};
