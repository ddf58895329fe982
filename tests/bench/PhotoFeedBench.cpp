#include <benchmark/benchmark.h>

#include "FrameCost.h"
#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/feed/PhotoFeedScreen.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "lib/backend/core/identity/User.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

namespace {

/// A club with 200 photos, beside the home in the same run. `home_frame_ms` is the home's mean frame, over two seconds
/// before the feed opens and two after it closes; `open_ms` the time from the trigger until the feed's first frame is
/// on the screen; `still_frame_ms` the feed's mean frame standing still once its first photos are drawn;
/// `slow_scroll_frame_ms` the mean frame of a scroll over the first eight columns in 3 seconds, with the photos that
/// come into view drawn meanwhile; `scroll_frame_ms` that of a quick scroll on to the other end in 2 seconds, which
/// passes cells too quickly for their photos to be drawn; then, once every photo has been drawn (`render_all_s`),
/// `scroll_back_frame_ms` the way back, whose cells make their pictures as they come into view, and
/// `scroll_again_frame_ms` the way there again, over cells whose pictures are made. Each `ratio` is a frame over the
/// home's, and each `cpu_ratio` the same in processor time over all threads. `cells_live` is the most cells that
/// existed at once on the way, and `cells_drawn` the most that drew a picture in one frame.
void PhotoFeedOf200(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript("wait-view SanctuaryScreen\nwait 2");
    SelectLevel(driver, state);
    const std::int64_t me = GameContext::Instance()->OnlineServicesManager->SolvaneUser()->SolvaneID;
    Json::Array photos;
    for (int id = 1; id <= 200; ++id) {
        photos.emplace_back(Json::Object{
            {"id", id},
            {"solvane_id", me},
            {"data_version", 5},
            {"compressed", false},
            {"photo_data",
             fmt::format(
                 R"({{"p":"0:1:{}","r":"0:0:0","f":[],"c":[{{"c":7,"p":"0.5:0:1","r":"0:180:0",)"
                 R"("g":{{"p":5,"e":101,"b":201,"pc":302,"sc":401,"per":501}},"al":[],"ap":[]}}],"rid":[2303]}})",
                 -4 - id % 5)},
            {"score", id},
            {"reference_id", ""},
            {"archived", false}});
    }
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
        Json(Json::Object{{"photo_list_received", std::move(photos)}}));
    driver.RunScript("wait 1");
    const FrameCost homeBefore = MeanFrame(driver, 2);

    for (auto _ : state) {
        const double start = Clock::RealSeconds();
        FlowManager::Instance()->Trigger("GoToPhotoFeed");
        do driver.Step();
        while (!GameContext::Instance()->PhotoFeedScreen);
        driver.Step();
        state.counters["open_ms"] = (Clock::RealSeconds() - start) * 1000;
    }
    state.counters["photos"] =
        static_cast<double>(GameContext::Instance()->PhotoFeedScreen->CurrentProvider()->Photos().size());

    driver.RunScript("wait 2");
    const FrameCost still = MeanFrame(driver, 2);
    const auto grids = Scenes::FindComponents<Ombrel::UI::ScrollGrid>();
    int live = 0, drawn = 0;
    const auto scrollTo = [&](double position) {
        for (const auto& grid : grids) grid->SetNormalisedScrollPosition(static_cast<float>(position));
        const auto cells = Scenes::FindComponents<PhotoFeedPhoto>();
        live = std::max(live, static_cast<int>(std::ranges::count_if(
                                  cells, [](const auto& cell) { return cell->Object().IsActiveInHierarchy(); })));
        drawn = std::max(drawn, static_cast<int>(std::ranges::count_if(cells, [](const auto& cell) {
                             return cell->Object().IsActiveInHierarchy() && cell->HasImage();
                         })));
    };
    constexpr double SlowEnd = 0.08;
    const FrameCost slow = MeanFrame(driver, 3, [&](double t) { scrollTo(t * SlowEnd); });
    const FrameCost scrolling = MeanFrame(driver, 2, [&](double t) { scrollTo(SlowEnd + t * (1 - SlowEnd)); });
    // Every photo drawn, as after a long look through the feed.
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    for (const auto& photo : GameContext::Instance()->PhotoFeedScreen->CurrentProvider()->Photos()) {
        feed->TryGetPhoto(photo);
    }
    const double renderStart = Clock::RealSeconds();
    driver.StepUntil([] { return PhotoFeedGenerator::Instance()->IsIdle(); }, 600);
    state.counters["render_all_s"] = Clock::RealSeconds() - renderStart;
    const FrameCost back = MeanFrame(driver, 2, [&](double t) { scrollTo(1 - t); });
    const FrameCost again = MeanFrame(driver, 2, scrollTo);

    FlowManager::Instance()->Trigger("GoToSanctuary");
    driver.RunScript("wait-view SanctuaryScreen\nwait 1");
    const FrameCost homeAfter = MeanFrame(driver, 2);
    const FrameCost home{(homeBefore.wallMs + homeAfter.wallMs) / 2,
                         (homeBefore.processorMs + homeAfter.processorMs) / 2};

    state.counters["home_frame_ms"] = home.wallMs;
    CountBesideHome(state, "still", still, home);
    CountBesideHome(state, "slow_scroll", slow, home);
    CountBesideHome(state, "scroll", scrolling, home);
    CountBesideHome(state, "scroll_back", back, home);
    CountBesideHome(state, "scroll_again", again, home);
    state.counters["cells_live"] = live;
    state.counters["cells_drawn"] = drawn;
}

BENCHMARK(PhotoFeedOf200)->Apply(AtEveryLevel);

}  // namespace
