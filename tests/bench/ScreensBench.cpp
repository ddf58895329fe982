#include <benchmark/benchmark.h>

#include "FrameCost.h"
#include "driver/Driver.h"
#include "engine/render/Quality.h"

namespace {

/// A screen that a player stays on, the script lines that open it from the home and those that take the player back.
struct Screen {
    const char* name;
    const char* open;
    const char* close;
};

const Screen Screens[] = {
    {"inbox", "trigger GoToSettings\nwait-view SettingsPopup", "back\nwait-view SanctuaryScreen"},
    {"missions",
     "link /Missions?id=1&source=local&title=notif.missions_title&body=notif.missions_body\n"
     "wait-view Missions 10",
     "back\nwait-view SanctuaryScreen"},
    {"profile", "tap \"Cats\"\nwait-view CatCollectionScreen\ntap CollectionCell\nwait-view CatProfilePopup",
     "back\nwait-view CatCollectionScreen\nback\nwait-view SanctuaryScreen"},
    {"contests", "tap ThemedEvent\nwait-view EventHUBScreen\ntap Cards/Contest/Go\nwait-view PvpHubScreen",
     "trigger GoToSanctuary\nwait-view SanctuaryScreen"},
    {"edit",
     "tap \"Photo\"\nwait-view PhotoSpotSelectScreen\ntap \"The sofa\"\nwait-view PhotoCustomiseScreen\n"
     "wait 2.5\ntap \"Next\"\nwait 1\ntap \"Next\"\nwait-view PhotoEditScreen",
     "trigger GoToSanctuary\nwait-view SanctuaryScreen"},
};

/// The screens that no other case measures, each standing open, beside the home in the same run: the home's mean frame
/// over two seconds (`NAME_home_ms`), then the screen's, opened from there and settled for a second and a half
/// (`NAME_frame_ms`), with `NAME_ratio` the screen's over the home's and `NAME_cpu_ratio` the same in processor time
/// over all threads. `quality` is the level that the first start chose, by its index from the cheapest.
void ScreensBesideHome(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript(
        "wait-view SanctuaryScreen\n"
        "admin POST debug_cat_custom {\"cat_custom_id\":\"Suki\"}\n"
        "admin POST missions/complete_mission {\"mission_id\":1}\n"
        "wait 2");
    for (auto _ : state) {
        for (const Screen& screen : Screens) {
            const FrameCost home = MeanFrame(driver, 2);
            driver.RunScript(std::string(screen.open) + "\nwait 1.5");
            const FrameCost open = MeanFrame(driver, 2);
            driver.RunScript(std::string(screen.close) + "\nwait 1.5");
            state.counters[std::string(screen.name) + "_home_ms"] = home.wallMs;
            CountBesideHome(state, screen.name, open, home);
        }
    }
    state.counters["quality"] = Quality::CurrentIndex();
}

BENCHMARK(ScreensBesideHome)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
