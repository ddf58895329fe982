#include <benchmark/benchmark.h>

#include "FrameCost.h"
#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scenes.h"
#include "game/app/params/StoreViewEnterParams.h"
#include "game/rewards/slots/FOMOSlotSections.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// The store of a player at level 10, whose limited-time slots hold cats, beside the home in the same run:
/// `home_frame_ms` is the home's mean frame over three seconds; `open_ms` the time from the trigger until the store's
/// first frame with its cats' stages is on the screen, opened at its cats, and `reopen_ms` the slowest of three
/// openings after it; `store_frame_ms` the mean frame over three seconds with the cats standing live, and `ratio` that
/// over the home's; `stages` the stages that hold a cat.
void StoreWithCats(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript(R"(wait-view SanctuaryScreen
                        admin POST debug_user_xp {"level":10,"xp":0}
                        wait-view ProgLevelUpPopup
                        tap Continue
                        wait-view SanctuaryScreen
                        wait 2)");
    const FrameCost home = MeanFrame(driver, 3);
    state.counters["home_frame_ms"] = home.wallMs;
    state.counters["home_cpu_ms"] = home.processorMs;

    for (auto _ : state) {
        const double start = Clock::RealSeconds();
        FlowManager::Instance()->Trigger("GoToStore", std::make_shared<StoreViewEnterParams>(StoreTabs::Cats));
        do driver.Step();
        while (FlowManager::Instance()->CurrentViewName() != "StorePopup");
        driver.Step();
        state.counters["open_ms"] = (Clock::RealSeconds() - start) * 1000;
    }
    // Closed and opened again, with what the first opening loaded still at hand: the slowest of three.
    double reopen = 0;
    for (int again = 0; again < 3; ++again) {
        driver.RunScript("back\nwait-view SanctuaryScreen\nwait 1");
        const double start = Clock::RealSeconds();
        FlowManager::Instance()->Trigger("GoToStore", std::make_shared<StoreViewEnterParams>(StoreTabs::Cats));
        do driver.Step();
        while (FlowManager::Instance()->CurrentViewName() != "StorePopup");
        driver.Step();
        reopen = std::max(reopen, (Clock::RealSeconds() - start) * 1000);
    }
    state.counters["reopen_ms"] = reopen;
    driver.RunScript("wait 1.5");
    state.counters["stages"] = static_cast<double>(std::ranges::count_if(
        Scenes::FindComponents<FOMOCat3DDisplayUI>(), [](const auto& stage) { return stage->Cat() != nullptr; }));
    const FrameCost store = MeanFrame(driver, 3);
    state.counters["store_frame_ms"] = store.wallMs;
    state.counters["ratio"] = store.wallMs / home.wallMs;
    state.counters["store_cpu_ms"] = store.processorMs;
    state.counters["cpu_ratio"] = store.processorMs / home.processorMs;
}

BENCHMARK(StoreWithCats)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
