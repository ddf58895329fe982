#pragma once

#include "engine/input/Input.h"

/// Queues what a mouse would send; run frames for the game to see it. Points are screen pixels.
namespace Fingers {

inline void Down(Vec2 point) {
    Input::Feed({.kind = WindowEvent::Kind::MouseDown, .position = point});
}
inline void Move(Vec2 point) {
    Input::Feed({.kind = WindowEvent::Kind::MouseMoved, .position = point});
}
inline void Up(Vec2 point) {
    Input::Feed({.kind = WindowEvent::Kind::MouseUp, .position = point});
}

/// Takes two frames.
inline void Tap(Vec2 point) {
    Down(point);
    Up(point);
}

inline void Key(std::string name) {
    Input::Feed({.kind = WindowEvent::Kind::KeyDown, .text = name});
    Input::Feed({.kind = WindowEvent::Kind::KeyUp, .text = name});
}

inline void Type(std::string text) {
    Input::Feed({.kind = WindowEvent::Kind::Text, .text = std::move(text)});
}

}  // namespace Fingers
