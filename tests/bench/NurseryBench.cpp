#include <benchmark/benchmark.h>

#include "FrameCost.h"
#include "driver/Driver.h"
#include "engine/scene/Scenes.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// The 3D cats that the nursery's set shows.
int NurseryCats() {
    return static_cast<int>(
        std::ranges::count_if(Scenes::FindComponents<CatAgent>(), [](const Handle<CatAgent>& agent) {
            return agent->Data() && agent->Object().Path().starts_with("Nursery3D");
        }));
}

/// A new player's nursery with two visitors and the special guest on her throne, beside the home in the same
/// run: each is measured for two seconds, four times in turn, so that a busy machine slows both alike.
/// `home_frame_ms` and `nursery_frame_ms` are their mean frames over all turns, `ratio` the nursery's over the home's,
/// `cats` the cats on the nursery's set.
void NurseryWithThreeCats(benchmark::State& state) {
    // This seed's new player has two visitors.
    Drive::Driver driver({.seed = 2, .realTime = true});
    driver.RunScript("wait-view SanctuaryScreen\nwait 2");
    FrameCost home, nursery;
    int cats = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 4; ++turn) {
            const FrameCost atHome = MeanFrame(driver, 2);
            driver.RunScript("tap BreedingSection\nwait-view NurseryScreen\nwait 1.5");
            cats = NurseryCats();
            const FrameCost inNursery = MeanFrame(driver, 2);
            driver.RunScript("tap HomeSection\nwait-view SanctuaryScreen\nwait 1.5");
            home.wallMs += atHome.wallMs / 4;
            home.processorMs += atHome.processorMs / 4;
            nursery.wallMs += inNursery.wallMs / 4;
            nursery.processorMs += inNursery.processorMs / 4;
        }
    }
    state.counters["cats"] = cats;
    state.counters["home_frame_ms"] = home.wallMs;
    state.counters["nursery_frame_ms"] = nursery.wallMs;
    state.counters["ratio"] = nursery.wallMs / home.wallMs;
    state.counters["home_cpu_ms"] = home.processorMs;
    state.counters["nursery_cpu_ms"] = nursery.processorMs;
    state.counters["cpu_ratio"] = nursery.processorMs / home.processorMs;
}

BENCHMARK(NurseryWithThreeCats)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
