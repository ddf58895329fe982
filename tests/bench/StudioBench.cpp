#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/scene/EngineObject.h"
#include "game/app/GameContext.h"
#include "game/model/photos/PackedPhotoData.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// The median and the 99th percentile of this many frames, in milliseconds.
std::pair<double, double> FrameTimes(Drive::Driver& driver, int count) {
    std::vector<double> frames;
    for (int i = 0; i < count; ++i) {
        const double start = Clock::RealSeconds();
        driver.Step();
        frames.push_back((Clock::RealSeconds() - start) * 1000);
    }
    std::ranges::sort(frames);
    return {frames[frames.size() / 2], frames[(frames.size() - 1) * 99 / 100]};
}

/// Milliseconds until a render of the record is done; negative when it gave no picture.
double RenderTime(Drive::Driver& driver, const std::shared_ptr<PackedPhotoData>& record) {
    const double start = Clock::RealSeconds();
    const auto job = PhotoFeedGenerator::Instance()->RenderPhoto(record, true);
    while (!job->IsComplete()) driver.Step();
    const double ms = (Clock::RealSeconds() - start) * 1000;
    return job->Data() ? ms : -1;
}

/// The studio at the sofa with three cats staged among its props, and its depth of field, beside the home in the same
/// run (`home_ms_p50`, `studio_ms_p50` and their 99th percentiles); from the studio's last Next, its shutter, until the
/// edit screen has drawn its first frame (`shutter_to_edit_ms`), and from the edit screen's Snap until the photo shows
/// (`snap_ms`); the taken record rendered again into its image after a restart, when nothing is loaded
/// (`render_cold_ms`), and once more (`render_warm_ms`); and what the resident memory and the live objects grow by
/// over each of two rounds of 50 more renders (`rss_mb_growth_1`, `objects_growth_1`, and `_2`).
void StudioAndRenderer(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript(R"(wait-view SanctuaryScreen
admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
restart
wait-view SanctuaryScreen
wait 3)");
    for (auto _ : state) {
        const auto [homeP50, homeP99] = FrameTimes(driver, 300);
        state.counters["home_ms_p50"] = homeP50;
        state.counters["home_ms_p99"] = homeP99;

        driver.RunScript(R"(tap "Photo"
wait-view PhotoSpotSelectScreen
tap "The sofa"
wait-view PhotoCustomiseScreen
wait 3
tap "Next"
wait 2)");
        const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
        state.counters["staged_cats"] = static_cast<double>(studio->CatManager()->GetCatsEquippedInPhoto().size());
        const auto [studioP50, studioP99] = FrameTimes(driver, 300);
        state.counters["studio_ms_p50"] = studioP50;
        state.counters["studio_ms_p99"] = studioP99;
        state.counters["studio_to_home_p50"] = studioP50 / homeP50;

        double start = Clock::RealSeconds();
        studio->Next();
        const auto editing = [] {
            const auto view = FlowManager::Instance()->CurrentView();
            return view && view.As<PhotoEditScreen>() && !FlowManager::Instance()->IsTransitioning();
        };
        while (!editing()) driver.Step();
        driver.Step();
        state.counters["shutter_to_edit_ms"] = (Clock::RealSeconds() - start) * 1000;

        driver.RunScript("wait 1.5");
        start = Clock::RealSeconds();
        PhotoEditScreen::Instance()->TakePhoto();
        while (PhotoEditScreen::Instance()->CurrentScreenState() != PhotoEditScreen::ScreenState::Confirm) {
            driver.Step();
        }
        state.counters["snap_ms"] = (Clock::RealSeconds() - start) * 1000;
        const std::string stored = PhotoEditScreen::Instance()->PackedPhoto()->ToJson();

        driver.RunScript("restart\nwait-view SanctuaryScreen\nwait 2");
        const auto record = PackedPhotoData::LoadFromData(stored, 5);
        state.counters["render_cold_ms"] = RenderTime(driver, record);
        state.counters["render_warm_ms"] = RenderTime(driver, record);

        // Two rounds of 50: what the first adds may be the allocator settling; a leak goes on in the second.
        double slowest = 0;
        for (int round = 1; round <= 2; ++round) {
            const double memory = Drive::ResidentMegabytes();
            const auto objects = static_cast<double>(EngineObject::LiveCount());
            for (int i = 0; i < 50; ++i) slowest = std::max(slowest, RenderTime(driver, record));
            driver.RunScript("wait 1");
            state.counters[fmt::format("rss_mb_growth_{}", round)] = Drive::ResidentMegabytes() - memory;
            state.counters[fmt::format("objects_growth_{}", round)] =
                static_cast<double>(EngineObject::LiveCount()) - objects;
        }
        state.counters["render_slowest_ms"] = slowest;
    }
}
BENCHMARK(StudioAndRenderer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
