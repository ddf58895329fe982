/*
 * Turns queued window events into one frame's touches, keys and wheel. Feed appends to a queue.
 * BeginFrame, hooked to the input phase, clears what the last frame showed, advances the wheel's
 * pinch, then applies events in order until one has to wait. Mouse, real fingers and the two
 * emulated pinch fingers share Change, which holds back a second phase change. The query functions
 * read the state that BeginFrame left.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "engine/base/Statics.h"
#include "engine/scene/Frame.h"

namespace Input {
namespace {

using Kind = WindowEvent::Kind;

constexpr int MouseFinger = 0;
constexpr int PinchFingers[] = {-1, -2};
constexpr float PinchStartRadius = 400;
constexpr float PixelsPerNotch = 30;
/// The share of the wheel's remaining travel that the fingers make each frame.
constexpr float WheelEasing = 0.3f;

class State {
public:
    void BeginFrame() {
        // A touch that is over stays visible until the next frame begins, and leaves here before
        // the queue can bring the same finger down again.
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {};
            touch.rawPosition = touch.position;
        }
        keys.clear();
        releasedKeys.clear();
        // Notches that nobody took during the last frame become pinch travel: 2 notches add 60
        // pixels. This has to run before the queue refills `wheel`.
        m_wheelTravel += std::exchange(wheel, 0) * PixelsPerNotch;
        if (!m_dragPinching) RunWheelPinch();
        while (!queue.empty() && Apply(queue.front())) queue.pop_front();
    }

    std::deque<WindowEvent> queue;
    std::vector<Touch> touches;
    std::vector<WindowEvent> keys;
    std::vector<std::string> releasedKeys;
    std::set<std::string, std::less<>> heldKeys;
    Vec2 mouse{0};
    float wheel = 0;

private:
    Touch* Find(int finger) {
        const auto touch = std::ranges::find(touches, finger, &Touch::fingerId);
        return touch == touches.end() ? nullptr : &*touch;
    }

    /// False if the change has to wait for the next frame.
    bool Change(int finger, TouchPhase phase, Vec2 position) {
        Touch* touch = Find(finger);
        if (!touch) {
            if (phase == TouchPhase::Began)
                touches.push_back(
                    {.fingerId = finger, .position = position, .rawPosition = position, .isEmulatedPinch = finger < 0});
            return true;
        }
        // When a tap's down and up arrive together, the down adds the touch as Began and the up is
        // refused here. It stays at the head of the queue, and the next frame, which finds the
        // touch Stationary, accepts it as Ended.
        if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
        // Several moves in one frame add up in `delta`, while `position` keeps the last.
        touch->delta += position - std::exchange(touch->position, position);
        // A finger that is already tracked cannot begin again, as when a Ctrl-drag takes over a
        // wheel pinch that is still running.
        touch->phase = phase == TouchPhase::Began ? TouchPhase::Moved : phase;
        return true;
    }

    bool ChangePinch(TouchPhase phase, float radius) {
        if (phase == TouchPhase::Began) m_pinchCentre = mouse;
        m_pinchRadius = std::max(radius, 1.0f);
        return Change(PinchFingers[0], phase, m_pinchCentre - Vec2(m_pinchRadius, 0)) &&
               Change(PinchFingers[1], phase, m_pinchCentre + Vec2(m_pinchRadius, 0));
    }

    // One notch gives 30 pixels of travel: the first frame puts the fingers 400 from the mouse,
    // the second moves them to 409 and leaves 21, and so on until less than half a pixel remains
    // and the pinch ends. If another touch is down before the pinch starts, the travel is dropped.
    void RunWheelPinch() {
        const bool pinching = Find(PinchFingers[0]) != nullptr;
        if (std::abs(m_wheelTravel) < 0.5f || (!pinching && !touches.empty())) {
            m_wheelTravel = 0;
            if (pinching) ChangePinch(TouchPhase::Ended, m_pinchRadius);
        } else if (!pinching) {
            ChangePinch(TouchPhase::Began, PinchStartRadius);
        } else {
            ChangePinch(TouchPhase::Moved, m_pinchRadius + m_wheelTravel * WheelEasing);
            m_wheelTravel *= 1 - WheelEasing;
        }
    }

    bool ApplyMouse(const WindowEvent& event, TouchPhase phase) {
        mouse = event.position;
        if (phase != TouchPhase::Moved && event.pointer != 0) return true;
        if (phase == TouchPhase::Began) m_dragPinching = event.control;
        if (!m_dragPinching) return Change(MouseFinger, phase, mouse);

        // On a down, `m_pinchCentre` still belongs to the previous pinch, so the pull is taken as
        // zero. After that, a drag 60 right and 20 up gives a radius of 440.
        const Vec2 pulled = phase == TouchPhase::Began ? Vec2(0) : mouse - m_pinchCentre;
        if (!ChangePinch(phase, PinchStartRadius + (pulled.x + pulled.y) / 2)) return false;
        // Cleared after the up has been accepted, because a refused up comes back next frame and
        // must still find the pinch.
        m_dragPinching = phase != TouchPhase::Ended;
        return true;
    }

    bool Apply(const WindowEvent& event) {
        // Adding 1 keeps real fingers apart from the mouse's 0 and the pinch's negative ids.
        const int finger = static_cast<int>(event.pointer & 0xFFFFFF) + 1;
        switch (event.kind) {
            case Kind::MouseDown: return ApplyMouse(event, TouchPhase::Began);
            case Kind::MouseMoved: return ApplyMouse(event, TouchPhase::Moved);
            case Kind::MouseUp: return ApplyMouse(event, TouchPhase::Ended);
            case Kind::FingerDown: return Change(finger, TouchPhase::Began, event.position);
            case Kind::FingerMoved: return Change(finger, TouchPhase::Moved, event.position);
            case Kind::FingerUp: return Change(finger, TouchPhase::Ended, event.position);
            case Kind::Wheel: wheel += event.wheel; break;
            case Kind::KeyDown: heldKeys.insert(event.text); [[fallthrough]];
            case Kind::Text: keys.push_back(event); break;
            case Kind::KeyUp:
                heldKeys.erase(event.text);
                releasedKeys.push_back(event.text);
                break;
            case Kind::FocusLost:
                for (Touch& touch : touches) touch.phase = TouchPhase::Cancelled;
                heldKeys.clear();
                m_dragPinching = false;
                break;
            default: break;
        }
        return true;
    }

    Vec2 m_pinchCentre{0};
    float m_pinchRadius = 0, m_wheelTravel = 0;
    bool m_dragPinching = false;
};

Resettable<State> s_state;
const FrameHook s_hook(FramePhase::Input, [] { s_state->BeginFrame(); });

}  // namespace

void Feed(WindowEvent event) {
    s_state->queue.push_back(std::move(event));
}
bool IsIdle() {
    return s_state->queue.empty() && s_state->touches.empty();
}
// The span views the live vector, so it must not be kept past the next BeginFrame.
std::span<const Touch> Touches() {
    return s_state->touches;
}
Vec2 MousePosition() {
    return s_state->mouse;
}
std::span<const WindowEvent> KeyEvents() {
    return s_state->keys;
}

bool WasKeyPressed(std::string_view key) {
    return std::ranges::any_of(s_state->keys, [&](const WindowEvent& event) {
        return event.kind == Kind::KeyDown && !event.isRepeat && event.text == key;
    });
}

bool WasKeyReleased(std::string_view key) {
    return std::ranges::find(s_state->releasedKeys, key) != s_state->releasedKeys.end();
}

void TakeKeys() {
    s_state->keys.clear();
    s_state->releasedKeys.clear();
}

bool IsKeyHeld(std::string_view key) {
    return s_state->heldKeys.contains(key);
}
float Wheel() {
    return s_state->wheel;
}
void TakeWheel() {
    s_state->wheel = 0;
}

}  // namespace Input
