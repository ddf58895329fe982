#include <algorithm>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "FrameCost.h"
#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "engine/render/Graphics.h"
#include "lib/content/quality/DeviceQualityManager.h"

namespace {

/// A screen that a player stays on, the script lines that open it from the home and those that take the player back.
struct Screen {
    const char* name;
    const char* open;
    const char* close;
};

const Screen Screens[] = {
    {"store", "tap Store\nwait-view StorePopup\nwait 0.6\ntap Tabs/Cats", "back\nwait-view SanctuaryScreen"},
    {"nursery", "tap BreedingSection\nwait-view NurseryScreen", "tap HomeSection\nwait-view SanctuaryScreen"},
    {"edit",
     "tap \"Photo\"\nwait-view PhotoSpotSelectScreen\ntap \"The sofa\"\nwait-view PhotoCustomiseScreen\n"
     "wait 2.5\ntap \"Next\"\nwait 1\ntap \"Next\"\nwait-view PhotoEditScreen",
     "trigger GoToSanctuary\nwait-view SanctuaryScreen"},
    {"inbox", "trigger GoToSettings\nwait-view SettingsPopup", "back\nwait-view SanctuaryScreen"},
    {"missions",
     "link /Missions?id=1&source=local&title=notif.missions_title&body=notif.missions_body\n"
     "wait-view Missions 10",
     "back\nwait-view SanctuaryScreen"},
    {"profile", "tap \"Cats\"\nwait-view CatCollectionScreen\ntap CollectionCell\nwait-view CatProfilePopup",
     "back\nwait-view CatCollectionScreen\nback\nwait-view SanctuaryScreen"},
    {"contests", "tap ThemedEvent\nwait-view EventHUBScreen\ntap Cards/Contest/Go\nwait-view PvpHubScreen",
     "trigger GoToSanctuary\nwait-view SanctuaryScreen"},
};

/// Frames stepped one after another: the time of each, and the processor time over all threads and the
/// triangles of them all.
struct Frames {
    std::vector<double> wallMs;
    double processorMs = 0;
    std::int64_t triangles = 0;

    void Step(Drive::Driver& driver, int count) {
        Graphics::TakeStatistics();
        for (int i = 0; i < count; ++i) {
            const double start = Clock::RealSeconds(), startProcessor = ProcessMilliseconds();
            driver.Step();
            wallMs.push_back((Clock::RealSeconds() - start) * 1000);
            processorMs += ProcessMilliseconds() - startProcessor;
        }
        triangles += Graphics::TakeStatistics().triangles;
    }
    double Median() {
        std::ranges::sort(wallMs);
        return wallMs[wallMs.size() / 2];
    }
    double Mean() const {
        return std::accumulate(wallMs.begin(), wallMs.end(), 0.0) / static_cast<double>(wallMs.size());
    }
    double MeanProcessorMs() const { return processorMs / static_cast<double>(wallMs.size()); }
    double MeanTriangles() const { return static_cast<double>(triangles) / static_cast<double>(wallMs.size()); }
};

/// A screen that a player stays on (the store at its cats' cards, the nursery with two visitors and the special guest,
/// the photo edit screen with its staged cats, the inbox, the missions, a cat's profile and the contests' hub) beside
/// the home in the same run, at each level, at 1920 x 1080 and at 1280 x 720: the level is chosen here, after each
/// resize, rather than by the first start's check. For each screen, level and size (`store_High_1080`, ...): the
/// home's median frame (`NAME_home_ms`) and the screen's (`NAME_frame_ms`), each over 90 frames, three times in turn,
/// the screen opened from the home and settled for a second and a half, and the home settled for three seconds after
/// it closes, when its camera is back in place; `NAME_ratio` the screen's over the home's, `NAME_mean_ratio` the same
/// for their mean frames (which tells where frames alternate between more and less work), `NAME_cpu_ratio` for the
/// mean processor time of a frame over all threads, and the triangles of a frame of each (`NAME_triangles`,
/// `NAME_home_triangles`).
void HeavyScreensAtEachLevel(benchmark::State& state, const Screen& screen) {
    // Each screen and the home take turns, so that a busy machine slows both alike.
    constexpr int Turns = 3;
    constexpr int FramesATurn = 90;
    // This seed's new player has two visitors in the nursery; at level 10 the store's limited slots hold cats. Each
    // case starts a new player of its own, where the cases before it in the same run would have left theirs.
    const Files::TemporaryFolder player;
    Drive::Options options{.seed = 2, .realTime = true};
    options.launch.dataDir = player.GetPath();
    Drive::Driver driver(options);
    driver.RunScript(R"(wait-view SanctuaryScreen
admin POST debug_user_xp {"level":10,"xp":0}
wait-view ProgLevelUpPopup
tap Continue
wait-view SanctuaryScreen
admin POST missions/complete_mission {"mission_id":1}
wait 2)");
    auto& qualities = Ombrel::DeviceQualities::DeviceQualityManager::Instance()->GetDeviceQuality();
    for (auto _ : state) {
        for (const std::string quality : {"High", "Medium", "Low"}) {
            for (const auto& [height, size] : {std::pair("1080", "1920x1080"), std::pair("720", "1280x720")}) {
                driver.RunScript(fmt::format("resize {}", size));
                qualities.ApplyUserQualitySettings(quality);
                driver.RunScript("wait 2");
                {
                    const std::string name = fmt::format("{}_{}_{}", screen.name, quality, height);
                    Frames home, open;
                    for (int turn = 0; turn < Turns; ++turn) {
                        home.Step(driver, FramesATurn);
                        driver.RunScript(std::string(screen.open) + "\nwait 1.5");
                        open.Step(driver, FramesATurn);
                        driver.RunScript(std::string(screen.close) + "\nwait 3");
                    }
                    const double homeMs = home.Median(), openMs = open.Median();
                    state.counters[name + "_home_ms"] = homeMs;
                    state.counters[name + "_frame_ms"] = openMs;
                    state.counters[name + "_ratio"] = openMs / homeMs;
                    state.counters[name + "_mean_ratio"] = open.Mean() / home.Mean();
                    state.counters[name + "_cpu_ratio"] = open.MeanProcessorMs() / home.MeanProcessorMs();
                    state.counters[name + "_triangles"] = open.MeanTriangles();
                    state.counters[name + "_home_triangles"] = home.MeanTriangles();
                }
            }
        }
    }
}

BENCHMARK_CAPTURE(HeavyScreensAtEachLevel, store, Screens[0])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeavyScreensAtEachLevel, nursery, Screens[1])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeavyScreensAtEachLevel, edit, Screens[2])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeavyScreensAtEachLevel, inbox, Screens[3])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeavyScreensAtEachLevel, missions, Screens[4])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeavyScreensAtEachLevel, profile, Screens[5])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeavyScreensAtEachLevel, contests, Screens[6])->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
