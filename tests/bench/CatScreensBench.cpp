#include <benchmark/benchmark.h>

#include "FrameCost.h"
#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/breeding/cats/collection/CatCollectionScreen.h"
#include "game/model/VOSKUser.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

namespace {

/// The collection of a player with 500 cats, beside the home in the same run: `home_frame_ms` is the home's mean frame
/// over two seconds before the collection opens; `open_ms` the time from the trigger until its first frame is on the
/// screen; `still_frame_ms` its mean frame standing still; then `scroll_frame_ms` the mean frame of a scroll from one
/// end of the grid to the other over 2 seconds, and `scroll_back_frame_ms` that of the way back at half the speed. Each
/// `ratio` is a frame over the home's, and each `cpu_ratio` the same in processor time over all threads. Portraits are
/// made only for the cells in view.
void CatCollectionOf500(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript("wait-view SanctuaryScreen");
    // The levels' runs share one player, who keeps the cats that an earlier run gave.
    const int owned = static_cast<int>(GameContext::Instance()->VOSKUser->OwnedCats().size());
    std::string adding;
    const char* breeds[] = {"Marmalade", "Suki", "Patches", "Winston"};
    for (int cat = owned; cat < 500; ++cat) {
        adding += fmt::format("admin POST debug_cat_custom {{\"cat_custom_id\":\"{}\"}}\n", breeds[cat % 4]);
    }
    driver.RunScript(adding + "restart\nwait-view SanctuaryScreen\nwait 2");
    SelectLevel(driver, state);

    const FrameCost home = MeanFrame(driver, 2);

    for (auto _ : state) {
        const double start = Clock::RealSeconds();
        FlowManager::Instance()->Trigger("GoToCatCollection");
        do driver.Step();
        while (FlowManager::Instance()->PopupStack().empty());
        state.counters["open_ms"] = (Clock::RealSeconds() - start) * 1000;
    }
    state.counters["cats"] =
        static_cast<double>(FlowManager::Instance()->GetTopMostPopup().As<CatCollectionScreen>()->Cats().size());

    driver.RunScript("wait 1");
    const FrameCost still = MeanFrame(driver, 2);
    const auto grid = Scenes::FindComponents<Ombrel::UI::ScrollGrid>();
    const auto scrollTo = [&](double position) {
        for (const auto& list : grid) list->SetNormalisedScrollPosition(static_cast<float>(position));
    };
    const FrameCost scroll = MeanFrame(driver, 2, [&](double t) { scrollTo(1 - t); });
    const FrameCost back = MeanFrame(driver, 4, scrollTo);

    state.counters["home_frame_ms"] = home.wallMs;
    CountBesideHome(state, "still", still, home);
    CountBesideHome(state, "scroll", scroll, home);
    CountBesideHome(state, "scroll_back", back, home);
}

BENCHMARK(CatCollectionOf500)->Apply(AtEveryLevel);

}  // namespace
