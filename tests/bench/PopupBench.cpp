#include <benchmark/benchmark.h>

#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "game/model/screens/FurnitureLevelUpPopup.h"
#include "game/model/screens/ItemDetailsParams.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// From the trigger until the popup's first frame is on the screen, over the living room, in a game that has never
/// shown it. `again_ms` is the same for its second showing.
void PopupFirstFrame(benchmark::State& state, const char* trigger, const ViewParams& params) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript("wait-view SanctuaryScreen\nwait 1");
    const auto open = [&] {
        FlowManager::Instance()->Trigger(trigger, params);
        do driver.Step();
        while (FlowManager::Instance()->PopupStack().empty());
    };
    for (auto _ : state) open();

    driver.RunScript("wait 0.5\nback\nwait-view SanctuaryScreen\nwait 0.5");
    const double start = Clock::RealSeconds();
    open();
    state.counters["again_ms"] = (Clock::RealSeconds() - start) * 1000;
}

#define POPUP(trigger, params) \
    BENCHMARK_CAPTURE(PopupFirstFrame, trigger, #trigger, params)->Iterations(1)->Unit(benchmark::kMillisecond)

POPUP(RefillEnergy, nullptr);
POPUP(GoToInventoryCollection, nullptr);
POPUP(GoToInventory, nullptr);
POPUP(GoToFilter, nullptr);
POPUP(ItemDetails, std::make_shared<ItemDetailsParams>(2021));
POPUP(GoToFurnitureLevelUpPopup, std::make_shared<FurnitureLevelUpPopup::EnterParams>(10011));
POPUP(GoToSettings, nullptr);

}  // namespace
