#pragma once

#include <span>
#include <string_view>

#include "engine/render/WindowEvent.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    /// Pixels from the bottom left, and the move since the last frame.
    Vec2 position{0}, delta{0};
    /// Where the finger stood as the frame began, before this frame's movement: a gesture that compares two fingers
    /// measures the span it had from these.
    Vec2 rawPosition{0};
    TouchPhase phase = TouchPhase::Began;
    /// One of the two fingers that the wheel or a Ctrl-drag stands for. The interface ignores these.
    bool isEmulatedPinch = false;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// This frame's touches and keys. The mouse is a finger; the wheel and Ctrl-drag are a pinch; Escape is the back key.
namespace Input {

/// Queues an event for the next frame. A finger changes phase at most once a frame, so no tap is lost.
void Feed(WindowEvent event);
/// Whether everything that was fed has been seen by a frame, and no finger is down.
bool IsIdle();

/// In the order in which they began.
std::span<const Touch> Touches();
Vec2 MousePosition();

/// The keys that went down (repeats included) and the text that was typed, in order.
std::span<const WindowEvent> KeyEvents();
bool WasKeyPressed(std::string_view key);
bool WasKeyReleased(std::string_view key);
/// Hides this frame's keys from whoever looks later.
void TakeKeys();
bool IsKeyHeld(std::string_view key);
inline bool WasBackPressed() {
    return WasKeyPressed("Escape");
}

/// This frame's notches of the wheel. They become a pinch in the next frame unless something takes them.
float Wheel();
void TakeWheel();

}  // namespace Input
