#include <benchmark/benchmark.h>

#include <algorithm>

#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/events/photo/PhotoEventPopups.h"
#include "game/events/photo/PhotoEventViews.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// The voting screen with a fresh queue of five pairs: for each pair, from its being put on the screen until both its
/// photo records are drawn (`pair_ms_max`, `pair_ms_mean`; the first includes the screen's opening), then the mean
/// frame over two seconds of voting (`voting_frame_ms`) beside the same of the living room (`home_frame_ms`), and the
/// time from the trigger until the screen is the current view (`open_ms`), which the first pair includes. `images`
/// counts the photo records on the screen, which must be two. The queue arrives at the hub, where its first pair
/// starts drawing.
void VotingPairs(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript("wait-view SanctuaryScreen\nwait 2");
    const auto meanFrame = [&driver] {
        int frames = 0;
        const double start = Clock::RealSeconds();
        for (; Clock::RealSeconds() - start < 2; ++frames) driver.Step();
        return (Clock::RealSeconds() - start) * 1000 / frames;
    };
    state.counters["home_frame_ms"] = meanFrame();
    driver.RunScript("tap ThemedEvent\nwait-view EventHUBScreen\ntap Cards/Contest/Go\nwait-view PvpHubScreen\nwait 2");

    double slowest = 0, total = 0;
    int pairs = 0;
    for (auto _ : state) {
        FlowManager::Instance()->Trigger("GoToVoting");
        double start = Clock::RealSeconds();
        Handle<EventVotingScreen> screen;
        while (!(screen = FlowManager::Instance()->CurrentView().As<EventVotingScreen>())) driver.Step();
        state.counters["open_ms"] = (Clock::RealSeconds() - start) * 1000;
        const int queue = static_cast<int>(GameContext::Instance()->PhotoEventManager->VotingQueue().size());
        for (int pair = 0; pair < queue; ++pair) {
            const auto drawn = [&state] {
                int shown = 0;
                for (const auto& image : Scenes::FindComponents<PhotoRecordImage>()) {
                    if (!image->Object().IsActiveInHierarchy()) continue;
                    if (image->Waiting()) return false;
                    ++shown;
                }
                state.counters["images"] = shown;
                return shown >= 2;
            };
            do driver.Step();
            while (!drawn());
            const double ms = (Clock::RealSeconds() - start) * 1000;
            slowest = std::max(slowest, ms);
            total += ms;
            ++pairs;
            if (pair == 0) state.counters["voting_frame_ms"] = meanFrame();
            screen->VoteA();
            start = Clock::RealSeconds();
            screen->Next();
        }
    }
    state.counters["pair_ms_max"] = slowest;
    state.counters["pair_ms_mean"] = total / std::max(pairs, 1);
}

BENCHMARK(VotingPairs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
