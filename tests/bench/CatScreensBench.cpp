#include <benchmark/benchmark.h>

#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scenes.h"
#include "game/breeding/cats/collection/CatCollectionScreen.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

namespace {

/// The collection of a player with 500 cats: from the trigger until its first frame is on the screen (`open_ms`), then
/// a scroll from the top to the bottom of the grid over 2 seconds (`scroll_frame_ms`, the mean frame), beside an
/// ordinary frame of the living room (`idle_ms`). Portraits are made only for the cells in view.
void CatCollectionOf500(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    std::string adding = "wait-view SanctuaryScreen\n";
    const char* breeds[] = {"Marmalade", "Suki", "Patches", "Winston"};
    for (int cat = 0; cat < 498; ++cat) {
        adding += fmt::format("admin POST debug_cat_custom {{\"cat_custom_id\":\"{}\"}}\n", breeds[cat % 4]);
    }
    driver.RunScript(adding + "restart\nwait-view SanctuaryScreen\nwait 2");

    double start = Clock::RealSeconds();
    driver.Step();
    state.counters["idle_ms"] = (Clock::RealSeconds() - start) * 1000;

    for (auto _ : state) {
        start = Clock::RealSeconds();
        FlowManager::Instance()->Trigger("GoToCatCollection");
        do driver.Step();
        while (FlowManager::Instance()->PopupStack().empty());
        state.counters["open_ms"] = (Clock::RealSeconds() - start) * 1000;
    }
    state.counters["cats"] =
        static_cast<double>(FlowManager::Instance()->GetTopMostPopup().As<CatCollectionScreen>()->Cats().size());

    driver.RunScript("wait 1");
    const auto grid = Scenes::FindComponents<Ombrel::UI::ScrollGrid>();
    int frames = 0;
    start = Clock::RealSeconds();
    for (; Clock::RealSeconds() - start < 2; ++frames) {
        for (const auto& list : grid) list->SetNormalisedScrollPosition(1 - (Clock::RealSeconds() - start) / 2);
        driver.Step();
    }
    state.counters["scroll_frame_ms"] = (Clock::RealSeconds() - start) * 1000 / frames;
}

BENCHMARK(CatCollectionOf500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
