#include <benchmark/benchmark.h>

#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/photo/feed/PhotoFeedScreen.h"
#include "lib/backend/core/identity/User.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

namespace {

/// A club with 200 photos: from the trigger until the feed's first frame is on the screen (`open_ms`), then a scroll
/// from one end of the grid to the other over 2 seconds (`scroll_frame_ms`, the mean frame, with the photos that come
/// into view drawn meanwhile) and back (`scroll_back_frame_ms`, over photos already drawn), beside an ordinary frame of
/// the living room (`idle_ms`).
void PhotoFeedOf200(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript("wait-view SanctuaryScreen\nwait 2");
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

    double start = Clock::RealSeconds();
    driver.Step();
    state.counters["idle_ms"] = (Clock::RealSeconds() - start) * 1000;

    for (auto _ : state) {
        start = Clock::RealSeconds();
        FlowManager::Instance()->Trigger("GoToPhotoFeed");
        do driver.Step();
        while (!GameContext::Instance()->PhotoFeedScreen);
        driver.Step();
        state.counters["open_ms"] = (Clock::RealSeconds() - start) * 1000;
    }
    state.counters["photos"] =
        static_cast<double>(GameContext::Instance()->PhotoFeedScreen->CurrentProvider()->Photos().size());

    driver.RunScript("wait 2");
    const auto grids = Scenes::FindComponents<Ombrel::UI::ScrollGrid>();
    int frames = 0;
    start = Clock::RealSeconds();
    for (; Clock::RealSeconds() - start < 2; ++frames) {
        for (const auto& grid : grids) grid->SetNormalisedScrollPosition((Clock::RealSeconds() - start) / 2);
        driver.Step();
    }
    state.counters["scroll_frame_ms"] = (Clock::RealSeconds() - start) * 1000 / frames;

    // Back again over photos that have their images: the grid's own cost.
    frames = 0;
    start = Clock::RealSeconds();
    for (; Clock::RealSeconds() - start < 2; ++frames) {
        for (const auto& grid : grids) grid->SetNormalisedScrollPosition(1 - (Clock::RealSeconds() - start) / 2);
        driver.Step();
    }
    state.counters["scroll_back_frame_ms"] = (Clock::RealSeconds() - start) * 1000 / frames;
}

BENCHMARK(PhotoFeedOf200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
