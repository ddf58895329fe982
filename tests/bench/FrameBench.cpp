/*
 * Times frames in which nothing on the scene changes, over many idle components and over a full
 * canvas. Each benchmark builds its scene and steps it before the timed loop, and calls
 * Frame::Shutdown after it.
 */
#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "support/BuildObject.h"

namespace {

struct Sleeper : Component {
    // A billion seconds is over thirty years, so a routine started here stays suspended throughout
    // the run.
    Routine Sleep() { co_await WaitSeconds(1e9f); }
};

void IdleFrame(benchmark::State& state) {
    for (int i = 0; i < 10'000; ++i) {
        const auto sleeper = SceneObject::Create("Idle")->AddComponent<Sleeper>();
        // Every tenth object starts one: 1,000 waiting routines among 10,000 components.
        if (i % 10 == 0) sleeper->StartRoutine(sleeper->Sleep());
    }
    Frame::Step(false);
    state.counters["allocations"] = static_cast<double>(StepFramesCountingAllocations(state));
    Frame::Shutdown();
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

/// The canvas's own work for 500 graphics: there is no window, so the rasteriser has none.
void UnchangedCanvas(benchmark::State& state) {
    std::string cells;
    // 125 cells of four graphics each, two images, a text and a tint, make the 500.
    for (int i = 0; i < 125; ++i) {
        cells +=
            "{image: round, children: [{image: coin, margin: 16}, {style: Caption, text: '12'}, {tint: ink, size: "
            "8}]},";
    }
    const auto canvas =
        BuildObject("{components: [Canvas], grid: {cell: 112}, children: [" + cells + "]}")->GetComponent<Canvas>();
    {
        Window window({.offscreen = true});
        Frame::Step();
        // Drops the first frame's statistics, so that `draw_calls` holds the second frame's alone.
        Graphics::TakeStatistics();
        Frame::Step();
        state.counters["draw_calls"] = static_cast<double>(Graphics::TakeStatistics().drawCalls);
    }
    for (auto _ : state) {
        Frame::Step(false);
        canvas->Draw();
    }
    Frame::Shutdown();
}
BENCHMARK(UnchangedCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
