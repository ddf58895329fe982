#pragma once

#include <chrono>
#include <optional>

#include "engine/base/Event.h"

/// The steps of a frame in their order. The engine's own work for a step comes before the hooks of that step.
enum class FramePhase {
    Input,   ///< Input, the network, then scenes that were asked for.
    Update,  ///< First-frame steps, then updates.
    Tweens,
    Routines,  ///< Routines and tasks.
    Animation,
    LateUpdate,
    Cameras,
    Layout,
    Render,
    EndOfFrame,  ///< End-of-frame waits. Deferred destruction follows.
};

/// Gives a system its place in every frame: `const FrameHook s_hook(FramePhase::Layout, LayOut);` at namespace scope.
struct FrameHook {
    FrameHook(FramePhase phase, void (*run)(), int order = 0);
};

/// The main loop's body, and the three things that happen to the whole application.
namespace Frame {

/// Runs one frame. Without `draw` everything happens except drawing to the window.
void Step(bool draw = true);
/// Whether the frame in progress is drawn to the window.
bool IsDrawing();

/// The most frames a second that the main loop should run; none leaves the pace to the display.
std::optional<int> TargetFrameRate();
void SetTargetFrameRate(std::optional<int> framesPerSecond);

/// Where the main loop waits out the rest of each frame's interval, it calls this before running the frame, and waits
/// after it until the moment returned: each frame then starts at least `interval` after the one before.
std::chrono::steady_clock::time_point PaceFrame(std::chrono::microseconds interval);

/// While one stands, the main loop runs its frames back to back instead of waiting out their intervals: for a routine
/// that times what frames cost and counts each for no less than its interval, as though it had been waited out.
class BackToBack {
public:
    BackToBack();
    ~BackToBack();
    BackToBack(const BackToBack&) = delete;
    BackToBack& operator=(const BackToBack&) = delete;
};
bool RunsBackToBack();

void SetPaused(bool paused);
bool IsPaused();
void SetFocused(bool focused);
Event<bool>& OnPause();
Event<bool>& OnFocus();
Event<>& OnQuit();

/// Asks the main loop to end after this frame.
void RequestQuit();
bool IsQuitRequested();
/// Tells everyone that the application is ending.
void Quit();

/// Destroys every object, ends every routine and resets all statics.
void Shutdown();
/// False while shutting down, when nothing new should be created.
bool IsPlaying();

}  // namespace Frame
