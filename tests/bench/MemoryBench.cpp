#include <benchmark/benchmark.h>

#include "driver/Driver.h"
#include "engine/scene/EngineObject.h"

namespace {

/// One round of every screen of the loop, each left for the home: the nursery, the studio at the sofa, the photo feed,
/// the saga map, the store, the cat collection, the live events, and the settings with their inbox.
constexpr std::string_view ROUND = R"(tap BreedingSection
wait-view NurseryScreen
wait 1
tap HomeSection
wait-view SanctuaryScreen
wait 1
tap "Photo"
wait-view PhotoSpotSelectScreen
tap "The sofa"
wait-view PhotoCustomiseScreen
wait 2
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
tap Club
wait-view PhotoFeedScreen
wait 2
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
trigger GoToSagaMap
wait-view SagaMapScreen
wait 2
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
trigger GoToStore
wait-view StorePopup
wait 2
back
wait-view SanctuaryScreen
wait 1
trigger GoToCatCollection
wait-view CatCollectionScreen
wait 1
back
wait-view SanctuaryScreen
wait 1
trigger GoToEventHub
wait-view EventHUBScreen
wait 2
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
trigger GoToSettings
wait-view SettingsPopup
wait 1
tap Tabs/Inbox
wait 1
back
wait-view SanctuaryScreen
wait 1)";

/// Whether what the screens load goes when they close, or stays within its caches' bounds, with every frame drawn as
/// in a window: the resident memory and the live objects on the home at the start (`home_rss_mb`,
/// `home_objects`), after one round of the screens (`round_1_rss_mb`, `round_1_objects`) and after ten
/// (`round_10_rss_mb`, `round_10_objects`); `growth_ratio` is the memory after ten rounds over that after one. The
/// size is the bench's argument's: 1280 x 720 or 1920 x 1080.
void ScreenRounds(benchmark::State& state) {
    const bool large = state.range(0) == 1080;
    Drive::Options options{.realTime = true};
    options.launch.window.size = large ? PixelSize{1920, 1080} : PixelSize{1280, 720};
    options.launch.sizeGiven = true;
    Drive::Driver driver(options);
    driver.RunScript("wait-view SanctuaryScreen\nwait 2");
    const auto note = [&](const std::string& when) {
        state.counters[when + "_rss_mb"] = Drive::ResidentMegabytes();
        state.counters[when + "_objects"] = static_cast<double>(EngineObject::LiveCount());
    };
    note("home");
    for (auto _ : state) {
        for (int round = 1; round <= 10; ++round) {
            driver.RunScript(ROUND);
            if (round == 1 || round == 10) note(fmt::format("round_{}", round));
        }
    }
    state.counters["growth_ratio"] = state.counters["round_10_rss_mb"] / state.counters["round_1_rss_mb"];
}

BENCHMARK(ScreenRounds)->Arg(720)->Arg(1080)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
