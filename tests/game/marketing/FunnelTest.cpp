/*
 * Measures frame rates by hand-fed frame times and follows funnel steps from the game's buttons to
 * the log. A step goes out once, guarded by a key in the player's profile, and a new-user step
 * carries the frame rate measured since the step before. Staged steps wait in a pending list until
 * a conditional send or a flush takes them out. The log counts add up over a test, so an unchanged
 * count means that nothing more was sent.
 */
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/marketing/analytics/FPSTracker.h"
#include "game/marketing/analytics/FunnelEventButton.h"
#include "game/tutorial/NUFManager.h"
#include "lib/storage/PlayerProfile.h"
#include "support/EngineTest.h"

namespace {

using Funnels = EngineTest;

// The average is the mean of the frames' rates, not frames over time: the four samples give 46 / 4
// = 11.5, while four frames in 0.4 seconds would give 10. A band's result is the time spent below
// its threshold, in seconds.
TEST_F(Funnels, TheTrackerAveragesAndCountsFramesStrictlyBelowABand) {
    FPSTracker& tracker = *FPSTracker::Instance();
    EXPECT_EQ(tracker.EndTrackFPS("never"), 0);
    EXPECT_EQ(tracker.EndBandMeasurement("never"), 0);

    tracker.StartTrackFPS("a");
    tracker.StartBandMeasurement("b", 10);
    tracker.Sample(0.125f);  // 8 frames a second
    tracker.Sample(0.1f);    // exactly 10: not below
    // Opening again clears the samples, and a band keeps its first threshold.
    tracker.StartBandMeasurement("b", 100);
    // Counts for both ids. For "b" it is the one frame below 10 since the reopening, hence 0.125;
    // had the threshold become 100, the next frame would bring it to 0.175.
    tracker.Sample(0.125f);
    tracker.Sample(0.05f);  // 20 a second: below 100, not below 10
    EXPECT_FLOAT_EQ(tracker.EndTrackFPS("a"), (8 + 10 + 8 + 20) / 4.0f);
    EXPECT_FLOAT_EQ(tracker.EndBandMeasurement("b"), 0.125f);

    tracker.StartTrackFPS("a");
    tracker.Sample(0.05f);
    // Starting an open id again drops the 20 sampled before, so the average is 8 and not 14.
    tracker.StartTrackFPS("a");
    tracker.Sample(0.125f);
    EXPECT_FLOAT_EQ(tracker.EndTrackFPS("a"), 8);
    EXPECT_EQ(tracker.EndTrackFPS("a"), 0) << "an ended id is closed";
}

TEST_F(Funnels, AStepCarriesTheFrameRateOfTheStretchSinceTheStepBeforeIt) {
    FPSTracker& tracker = *FPSTracker::Instance();
    // The first step has no stretch before it, so no details.
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::LaunchedComingHomeMessage);
    EXPECT_EQ(Logged("ANX formatted param string"), 0);
    // Twelve frames at 8 and eight at 60 average (96 + 480) / 20 = 28.8. The slow ones last 12 *
    // 0.125 = 1.5 seconds and lie below both bands, which gives the two equal numbers at the end.
    for (int frame = 0; frame < 12; ++frame) tracker.Sample(0.125f);
    for (int frame = 0; frame < 8; ++frame) tracker.Sample(1.0f / 60);
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::ClosedComingHomeMessage);
    EXPECT_EQ(Logged("ANX formatted param string: 28.8_1.5_1.5"), 1);
    EXPECT_EQ(Logged("Send Funnel Event nuf: (4) ClosedComingHomeMessage"), 1);

    // A step sent before sends nothing, but still restarts the stretch to the next one.
    tracker.Sample(0.125f);
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::ClosedComingHomeMessage);
    EXPECT_EQ(Logged("Send Funnel Event nuf: (4)"), 1);
    // Were the slow frame before the repeated step still counted, the average would be (8 + 4 *
    // 20) / 5 = 17.6 instead of 20.0.
    for (int frame = 0; frame < 4; ++frame) tracker.Sample(0.05f);
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::LaunchedKittenStats);
    EXPECT_EQ(Logged("ANX formatted param string: 20.0_0.0_0.0"), 1);

    // The other funnels have once-keys of their own, and measure under the new-user flow's ids but keep no details.
    AnalyticsManager::SendFunnelEvent(AnalyticsManager::EventData::FromEnum(
        MultiTrendsFunnelEvents::MultiTrends_GuidePhotoLowerLikes, FunnelType::multitrends));
    // The keys differ by the funnel's name, so a step of one funnel does not block the step with
    // the same number in another.
    EXPECT_EQ(PlayerProfile::GetInt("funnel:14:multitrends:1"), 1);
    EXPECT_EQ(PlayerProfile::GetInt("funnel:14:nuf:1"), 0);
    EXPECT_EQ(Logged("Send Funnel Event multitrends: (1) MultiTrends_GuidePhotoLowerLikes"), 1);
}

TEST_F(Funnels, AStagedStepIsSentOnceForEachTimeItWasStagedUntilFlushed) {
    AnalyticsManager::StageFunnelEvent(NufFunnelEvent::TappedPlay1_1);
    AnalyticsManager::StageFunnelEvent(NufFunnelEvent::TappedPlay1_1);
    AnalyticsManager::ConditionallySendFunnelEvent(NufFunnelEvent::TappedNext11_1);
    EXPECT_EQ(Logged("Send Funnel Event"), 0) << "a step that was not staged";
    AnalyticsManager::ConditionallySendFunnelEvent(NufFunnelEvent::TappedPlay1_1);
    EXPECT_EQ(Logged("Send Funnel Event nuf: (15) TappedPlay1_1"), 1);
    // Staging twice keeps two copies, and a send takes out one of them.
    EXPECT_EQ(AnalyticsManager::PendingFunnelEvents().size(), 1u);

    AnalyticsManager::StageFunnelEvent(NufFunnelEvent::TappedNext11_1);
    // Flushing drops the waiting steps without sending them, so the conditional send that follows
    // finds nothing.
    AnalyticsManager::FlushFunnelEvents();
    AnalyticsManager::ConditionallySendFunnelEvent(NufFunnelEvent::TappedNext11_1);
    EXPECT_EQ(Logged("Send Funnel Event"), 1);
    EXPECT_TRUE(AnalyticsManager::PendingFunnelEvents().empty());
}

}  // namespace

namespace {

TEST_F(Funnels, EveryEventGetsThePlayersProgressBeforeThePlayerIsKnown) {
    PlayerProfile::SetInt("User likes earned total", 42);
    Ombrel::Analytics::AnalyticEvent event("Level End", true);
    VOSKCommonSegmentationProvider().AttachCommonSegmentationParams(event);
    std::vector<std::string> names;
    for (const auto& [name, value] : event.Attributes()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ov:LevelEnds", "ov:TotalBreeds", "ov:Likes", "ov:PlayerProgress"}));
    // The likes come from the stored profile and need no player. Reading them as a 32-bit integer
    // also checks the type, since std::get throws on another one.
    EXPECT_EQ(std::get<std::int32_t>(*event.Find("ov:Likes")), 42);
    EXPECT_EQ(std::get<std::int32_t>(*event.Find("ov:PlayerProgress")), 1);
    EXPECT_EQ(std::get<std::int32_t>(*event.Find("ov:LevelEnds")), 0);
}

}  // namespace

namespace {

using FunnelButtons = EngineTest;

TEST_F(FunnelButtons, SendStagedStepsWhileTheTutorialRunsAndASeriesOneAPressUntilTheFlowIsDone) {
    const auto button = Build("{name: B, components: [FunnelEventButton: {funnelEvents: [TappedNext, TappedPlay1_3]}]}")
                            ->GetComponent<FunnelEventButton>();
    AnalyticsManager::StageFunnelEvent(NufFunnelEvent::TappedNext);
    AnalyticsManager::StageFunnelEvent(NufFunnelEvent::TappedNext);
    NUFManager::SetIsTutorialRunning(false);
    button->TrySendANX();
    EXPECT_EQ(AnalyticsManager::PendingFunnelEvents().size(), 2u) << "nothing while no tutorial runs";
    NUFManager::SetIsTutorialRunning(true);
    button->TrySendANX();
    EXPECT_EQ(Logged("Send Funnel Event nuf: (70) TappedNext"), 1);
    EXPECT_EQ(Logged("TappedPlay1_3"), 0) << "never staged";
    EXPECT_EQ(AnalyticsManager::PendingFunnelEvents().size(), 1u) << "one copy is left";
    // Needs no staging, but the once-key still holds: TappedNext has gone out already, so
    // TappedPlay1_3 is the one new step.
    button->AlwaysSendANX();
    EXPECT_EQ(Logged("Send Funnel Event nuf: (71) TappedPlay1_3"), 1);

    const auto series =
        Build("{name: S, components: [FunnelEventSeriesButton: {funnelEvents: [Boot, TappedNext11_3]}]}")
            ->GetComponent<FunnelEventSeriesButton>();
    // Two steps for three presses: the third press has nothing left to send.
    for (int press = 0; press < 3; ++press) series->SendEvent();
    EXPECT_EQ(PlayerProfile::GetInt(AnalyticsManager::FunnelOnceKey(FunnelType::nuf, 0)), 1);
    EXPECT_EQ(Logged("Send Funnel Event nuf"), 4) << "two of the button, two of the series";
    // Takes back the forced answer, which is static and would otherwise outlast this test.
    NUFManager::SetIsTutorialRunning(std::nullopt);
}

}  // namespace
