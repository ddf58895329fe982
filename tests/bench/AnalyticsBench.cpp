#include <benchmark/benchmark.h>

#include "device/IAnalyticsService.h"
#include "engine/base/Statics.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/marketing/analytics/FPSTracker.h"
#include "game/marketing/analytics/VoskUAAppEventHandler.h"
#include "lib/analytics/Analytics.h"
#include "lib/analytics/AttributionAnalyticsProvider.h"
#include "support/BakedBalancing.h"
#include "support/BuildObject.h"

namespace {

using Ombrel::Analytics::Analytics;

/// The game's dispatcher with its providers and every common value, after the boot: what the main thread pays for one
/// event of a dozen attributes. The providers' writing is on their own threads, so it is not in the CPU time.
void RecordEvent(benchmark::State& state) {
    Statics::Reset();
    BakedBalancing::Load();
    BuildObject("prefab: cats/CatSystems");
    BuildObject("prefab: systems/Player");
    BuildObject(R"({name: Analytics, components: [Ombrel::Analytics::KVSAnalyticsStorage,
                    Ombrel::Analytics::Analytics: {providers: [config/analytics/CloudAnalytics,
                                                               config/analytics/Attribution]}]})");
    Analytics::Instance()->BootFlowComplete();
    ANXTracking::Start();
    int level = 0;
    for (auto _ : state) {
        Analytics::Event("Level End")
            .AddString("playID", "1234567890123")
            .AddInt("result", 2)
            .AddString("level", "1_3")
            .AddString("mode", "SagaMap")
            .AddInt("levelID", ++level)
            .AddInt("followers", 120)
            .AddInt("likes", 45)
            .AddString("nodeTags", "101~205~309")
            .AddString("matchedTags", "101~309")
            .AddInt("catID", 17)
            .AddInt("catLevel_01", 4)
            .AddInt("stickers_used", 2)
            .Send();
    }
    Device::IAnalyticsService::Open("mobile-analytics")->Flush();
    Statics::Reset();
}
BENCHMARK(RecordEvent)->Unit(benchmark::kMicrosecond);

/// One frame of the frame-rate sampler with a new-user step's three measurements open, as between two steps.
void SampleFrameRate(benchmark::State& state) {
    Statics::Reset();
    FPSTracker& tracker = *FPSTracker::Instance();
    tracker.StartTrackFPS("funnel.nuf.5");
    tracker.StartBandMeasurement("funnel.nuf.5.band.10", 10);
    tracker.StartBandMeasurement("funnel.nuf.5.band.20", 20);
    float delta = 1.0f / 60;
    for (auto _ : state) {
        tracker.Sample(delta);
        delta = delta > 0.05f ? 1.0f / 60 : delta * 1.1f;
    }
    Statics::Reset();
}
BENCHMARK(SampleFrameRate)->Unit(benchmark::kMicrosecond);

}  // namespace
