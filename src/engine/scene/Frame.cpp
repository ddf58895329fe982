#include "engine/scene/Frame.h"

#include <algorithm>
#include <map>

#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Preferences.h"
#include "engine/base/Statics.h"
#include "engine/net/Http.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace {

std::multimap<std::pair<FramePhase, int>, void (*)()>& Hooks() {
    static std::multimap<std::pair<FramePhase, int>, void (*)()> hooks;
    return hooks;
}

struct State {
    Event<bool> onPause, onFocus;
    Event<> onQuit;
    std::optional<int> targetFrameRate;
    double frameStart = 0;
    /// How many `BackToBack` stand.
    int backToBack = 0;
    bool drawing = true, paused = false, focused = true, quitRequested = false;
};
Resettable<State> s_state;
bool s_shuttingDown = false;

constexpr int BeforeHooks = std::numeric_limits<int>::min();
constexpr int AfterHooks = std::numeric_limits<int>::max();

/// The share of a frame at the target frame rate that scenes asked for during it may fill before it is drawn.
constexpr double LoadingShare = 0.5;
/// Bounds the loads that one frame chains, should each scene ask for another.
constexpr int MostLoadPasses = 32;

/// A scene that a routine asks for, to come this frame, while the frame still has time is loaded in it, and whoever
/// waits for it goes on at once: a chain of loads, such as a phase's views one after another behind the loading screen,
/// takes as many frames as its work fills, not one frame a scene.
void LoadScenesWhileTheFrameHasTime() {
    const double budget = LoadingShare / Frame::TargetFrameRate().value_or(60);
    for (int pass = 0; pass < MostLoadPasses && Clock::RealSeconds() - s_state->frameStart < budget; ++pass) {
        if (!Scenes::RunQueuedLoads()) return;
        Routines::TickDependent();
    }
}

const FrameHook s_engineSteps[] = {
    {FramePhase::Input, [] { Http::Poll(); }, AfterHooks},
    {FramePhase::Input, Scenes::RunOperations, AfterHooks},
    {FramePhase::Update, Lifecycle::Update, BeforeHooks},
    {FramePhase::Routines, Routines::Tick, BeforeHooks},
    {FramePhase::Routines, LoadScenesWhileTheFrameHasTime, AfterHooks},
    {FramePhase::LateUpdate, Lifecycle::LateUpdate, BeforeHooks},
    {FramePhase::EndOfFrame, Routines::TickEndOfFrame, BeforeHooks},
    {FramePhase::EndOfFrame, Lifecycle::DestroyDoomed, AfterHooks},
};

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*run)(), int order) {
    Hooks().emplace(std::pair(phase, order), run);
}

namespace Frame {

void Step(bool draw) {
    s_state->drawing = draw;
    Clock::BeginFrame();
    s_state->frameStart = Clock::RealSeconds();
    for (const auto& [place, run] : Hooks()) {
        try {
            run();
        } catch (...) {
            Console::Exception("the frame");
        }
    }
}

bool IsDrawing() {
    return s_state->drawing;
}

std::optional<int> TargetFrameRate() {
    return s_state->targetFrameRate;
}

void SetTargetFrameRate(std::optional<int> framesPerSecond) {
    s_state->targetFrameRate = framesPerSecond;
}

std::chrono::steady_clock::time_point PaceFrame(std::chrono::microseconds interval) {
    return std::chrono::steady_clock::now() + interval;
}

BackToBack::BackToBack() {
    ++s_state->backToBack;
}

BackToBack::~BackToBack() {
    // A reset between the two, as a restart makes, has already cleared it.
    s_state->backToBack = std::max(s_state->backToBack - 1, 0);
}

bool RunsBackToBack() {
    return s_state->backToBack > 0;
}

void SetPaused(bool paused) {
    if (std::exchange(s_state->paused, paused) == paused) return;
    Lifecycle::NotifyPause(paused);
    s_state->onPause.Raise(paused);
    if (paused) Preferences::Save();
}

bool IsPaused() {
    return s_state->paused;
}

void SetFocused(bool focused) {
    if (std::exchange(s_state->focused, focused) == focused) return;
    Lifecycle::NotifyFocus(focused);
    s_state->onFocus.Raise(focused);
}

Event<bool>& OnPause() {
    return s_state->onPause;
}
Event<bool>& OnFocus() {
    return s_state->onFocus;
}
Event<>& OnQuit() {
    return s_state->onQuit;
}

void RequestQuit() {
    s_state->quitRequested = true;
}
bool IsQuitRequested() {
    return s_state->quitRequested;
}

void Quit() {
    Lifecycle::NotifyQuit();
    s_state->onQuit.Raise();
    Preferences::Save();
}

void Shutdown() {
    s_shuttingDown = true;
    Routines::StopAll();
    Scenes::DestroyEverything();
    Routines::StopAll();
    Lifecycle::DestroyDoomed();
    Statics::Reset();
    s_shuttingDown = false;
}

bool IsPlaying() {
    return !s_shuttingDown;
}

}  // namespace Frame
