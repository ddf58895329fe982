/*
 * Exercises the analytics dispatcher from session counting through storage to the events a
 * provider receives. The fixture builds a scene object with a storage and a dispatcher, and tests
 * then call BootFlowComplete to begin or continue a session, move the clock and focus by hand, and
 * read back what was written. Session figures, storage values and call-to-action history persist
 * through the save or the preferences, so many tests restart and build the object again to see
 * what survived. Later parts cover the helper events and the start of the service's client.
 */
#include <fstream>
#include "device/DeviceProfile.h"

#include "device/IAnalyticsService.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "lib/analytics/Analytics.h"
#include "lib/analytics/AnalyticsHelper.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/analytics/CTAAnalytics.h"
#include "lib/storage/DefaultSave.h"
#include "support/AnalyticsLines.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Analytics;
using Ombrel::Core::KVS::DefaultSave;

/// Keeps what reaches it, or throws when asked to.
class RecordingProvider : public AnalyticsProvider {
public:
    void Initialise() override { ++initialised; }
    void ResumeSession() override { ++resumed; }
    void PauseSession() override { ++paused; }
    void Send(const AnalyticEvent& analyticEvent) override {
        // Throwing comes before recording, so a failing provider's list stays empty. The flag is
        // read at every send and can be changed during a test.
        if (fails) throw std::runtime_error("provider down");
        events.push_back(analyticEvent);
    }
    void Shutdown() override { ++shutDown; }

    bool fails = false;
    int initialised = 0, resumed = 0, paused = 0, shutDown = 0;
    std::vector<AnalyticEvent> events;
};

// Every test starts with the object built but the session not yet booted, so a test that needs
// session figures calls BootFlowComplete itself. That gap is also what lets the first test send an
// event before boot.
class AnalyticsTest : public EngineTest {
protected:
    AnalyticsTest() { Start(); }

    /// The game's own set-up: the storage and the dispatcher on one object, with the configured provider.
    void Start() {
        m_object = Build(R"(
            name: Analytics
            components:
              - Ombrel::Analytics::KVSAnalyticsStorage
              - Ombrel::Analytics::Analytics: {providers: [config/analytics/CloudAnalytics]})");
    }

    /// A new run whose dispatcher keeps its figures in the engine preferences.
    void RestartWithPreferences() {
        Restart();
        m_object = Build(R"(
            name: Analytics
            components:
              - Ombrel::Analytics::PlayerPrefsAnalyticsStorage
              - Ombrel::Analytics::Analytics)");
    }

    // Stands for closing and reopening the game: the scene is built afresh and the new dispatcher
    // has only stored data to go on. Tests that expect a session to carry over take the focus away
    // first, since that is when its record is stored.
    void RestartGame() {
        Restart();
        Start();
    }

    static AnalyticsSession& Session() { return Analytics::Instance()->Session(); }

    // The clock moves only while the focus is away, so the break lasts exactly the given seconds
    // and none of it is play time.
    static void LoseFocusFor(double seconds) {
        Frame::SetFocused(false);
        Clock::Advance(seconds);
        Frame::SetFocused(true);
    }

    /// The events that the mobile-analytics service has written so far.
    std::vector<Json> Written() { return WrittenAnalyticsEvents(m_folder.GetPath()); }

    // Held so that a test can destroy the dispatcher's object and watch its providers shut down.
    Handle<SceneObject> m_object;
};

TEST_F(AnalyticsTest, AFirstSessionStartsAtBootAndCountsOneSessionOnOneDay) {
    Analytics::Event("Before Boot").Send();
    Analytics::Instance()->BootFlowComplete();
    EXPECT_EQ(Session().TotalSessions(), 1);
    EXPECT_EQ(Session().ActiveDays(), 1);
    EXPECT_TRUE(Session().HasColdBooted());
    EXPECT_EQ(Session().CohortDate(), Session().StartTime());
    // 36 characters is the length of a GUID in text: 32 hex digits and 4 hyphens.
    EXPECT_EQ(Session().SessionId().size(), 36u);

    // The quarter second separates the sending time from the session's start. The cohort text
    // below still ends in 00.000, so it comes from the start and not from the moment of sending.
    Clock::Advance(0.25);
    Analytics::Event("After Boot").Send();
    const auto written = Written();
    ASSERT_EQ(written.size(), 2u);
    // The session's figures are simply absent before boot.
    EXPECT_FALSE(written[0]["metrics"].Contains("ov:Sessions"));
    EXPECT_EQ(written[1]["metrics"]["ov:Sessions"].AsInt(), 1);
    EXPECT_EQ(written[1]["attributes"]["ov:Cohort"].AsString(), "2026-01-01 00:00:00.000");
    // Two kinds of absence: a missing advertising id is sent as the text "null", while a missing
    // SolvaneID leaves its attribute out altogether.
    EXPECT_EQ(written[1]["attributes"]["AdvertizingID"].AsString(), "null");
    EXPECT_FALSE(written[1]["attributes"].Contains("SolvaneID"));
}

TEST_F(AnalyticsTest, ABreakOfAMinuteContinuesTheSessionAndALongerOneStartsTheNext) {
    Analytics::Instance()->BootFlowComplete();
    const std::string first = Session().SessionId();
    Clock::Advance(100);

    // Exactly 60 seconds is still inside the limit; the 61 further down is the first whole second
    // outside it.
    LoseFocusFor(60);
    EXPECT_EQ(Session().SessionId(), first);
    EXPECT_EQ(Session().TotalSessions(), 1);
    Clock::Advance(20);
    // 100 seconds before the break and 20 after it make 120. The 60 spent away are not counted.
    EXPECT_EQ(Session().SecondsThisSession(), 120);

    LoseFocusFor(61);
    EXPECT_NE(Session().SessionId(), first);
    EXPECT_EQ(Session().TotalSessions(), 2);
    EXPECT_EQ(Session().SecondsThisSession(), 0);
    // The ended session's 120 seconds move into the overall time, and the new session counts from
    // 0.
    EXPECT_EQ(Session().OverallPlayTime(), 120);
    EXPECT_EQ(Session().ActiveDays(), 1);

    Analytics::Event("Level Start").Send();
    EXPECT_EQ(Written().back()["metrics"]["ov:Sessions"].AsInt(), 2);
    // The event carries the time of finished sessions, so it says 120 just after the second one
    // began.
    EXPECT_EQ(Written().back()["metrics"]["ov:PlayTime"].AsInt(), 120);
}

TEST_F(AnalyticsTest, TheSessionOutlivesARestartOfAMinuteButNotALongerOne) {
    Analytics::Instance()->BootFlowComplete();
    const std::string first = Session().SessionId();
    Clock::Advance(30);
    // Losing the focus stores the session with its stop time. The minute is then measured from
    // here, across the restart.
    Frame::SetFocused(false);

    Clock::Advance(60);
    RestartGame();
    Analytics::Instance()->BootFlowComplete();
    EXPECT_EQ(Session().SessionId(), first);
    EXPECT_EQ(Session().TotalSessions(), 1);
    // Continuing a stored session does not count as a cold boot, even though the program itself
    // has just started.
    EXPECT_FALSE(Session().HasColdBooted());
    // The 30 seconds played before the restart are kept, and the 60 while the game was closed are
    // not added.
    EXPECT_EQ(Session().SecondsThisSession(), 30);

    Clock::Advance(10);
    Frame::SetFocused(false);
    Clock::Advance(61);
    RestartGame();
    Analytics::Instance()->BootFlowComplete();
    EXPECT_NE(Session().SessionId(), first);
    EXPECT_EQ(Session().TotalSessions(), 2);
    EXPECT_TRUE(Session().HasColdBooted());
    // Both runs belonged to one session, 30 seconds in the first and 10 in the second, so 40 go
    // into the overall time when it ends.
    EXPECT_EQ(Session().OverallPlayTime(), 40);

    Analytics::Event("Level Start").Send();
    EXPECT_EQ(Written().back()["metrics"]["ov:Sessions"].AsInt(), 2);
}

TEST_F(AnalyticsTest, AClockSetBackEndsTheStoredSessionRatherThanCountTimeBelowZero) {
    Analytics::Instance()->BootFlowComplete();
    const std::string first = Session().SessionId();
    Clock::Advance(100);
    Frame::SetFocused(false);

    // The clock now stands 300 seconds before the stored stop time and 200 before the start. A
    // negative break is also less than a minute, so comparing with the upper limit alone would
    // wrongly continue the session.
    Clock::Advance(-300);
    RestartGame();
    Analytics::Instance()->BootFlowComplete();
    EXPECT_NE(Session().SessionId(), first);
    EXPECT_EQ(Session().TotalSessions(), 2);
    EXPECT_EQ(Session().SecondsThisSession(), 0);
    // The old session still contributes the 100 seconds it had gathered by its stop, untouched by
    // the clock's jump.
    EXPECT_EQ(Session().OverallPlayTime(), 100);
    Clock::Advance(5);
    EXPECT_EQ(Session().SecondsThisSession(), 5);
}

TEST_F(AnalyticsTest, ASessionResumedAfterMidnightCountsAnotherActiveDay) {
    // The test clock starts at midnight, so this boots at 23:59:00. The first break ends at
    // 23:59:30 on the same day and the second at 00:00:10 on the next. Both are shorter than a
    // minute, so the day count rises while the session count stays at 1.
    Clock::Advance(23 * 3600 + 59 * 60);
    Analytics::Instance()->BootFlowComplete();
    LoseFocusFor(30);
    EXPECT_EQ(Session().ActiveDays(), 1);
    LoseFocusFor(40);
    EXPECT_EQ(Session().TotalSessions(), 1);
    EXPECT_EQ(Session().ActiveDays(), 2);
}

TEST_F(AnalyticsTest, TheStoredRecordKeepsItsMembersInOrderWithFileTimes) {
    Analytics::Instance()->BootFlowComplete();
    Clock::Advance(42);
    Frame::SetFocused(false);
    const Json record = Json::Parse(DefaultSave::Instance()->GetString("analytics_session"));
    std::vector<std::string> members;
    // Members are gathered in the order of the text, so the comparison fails when two change
    // places as well as when one is missing or added.
    for (const auto& [key, value] : record.Members()) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"StartTime", "StopTime", "PreStartTime", "LastActiveDay", "CohortDate",
                                                 "SessionId", "SessionPlayDuration", "TotalSession", "ActiveDays",
                                                 "LifetimePlayDuration"}));
    // 2026-01-01 00:00:00 UTC in 100 ns since the start of 1601.
    EXPECT_EQ(record["StartTime"]["value"].AsLong(), 134'116'992'000'000'000);
    // 42 seconds later is 42 × 10,000,000 = 420,000,000 units of 100 ns more than the start. The
    // play duration below is kept in whole seconds instead.
    EXPECT_EQ(record["StopTime"]["value"].AsLong(), 134'116'992'420'000'000);
    EXPECT_EQ(record["SessionPlayDuration"].AsLong(), 42);
    EXPECT_EQ(record["SessionId"].AsString(), Session().SessionId());
}

TEST_F(AnalyticsTest, TextsAreCutIntoPiecesTheServiceKeepsAndOtherKindsKeepTheirForm) {
    // 600 characters make pieces of 255, 255 and 90, named by adding 0, 1 and 2 to the attribute's
    // name.
    const std::string long600(600, 'x');
    // The false leaves out the common attributes, so that the total at the end can be counted
    // exactly.
    Analytics::Event("Kinds", false)
        .Add("tags", long600)
        .Add("edge255", std::string(255, 'a'))
        .Add("edge256", std::string(256, 'b'))
        .Add("yes", true)
        .Add("no", false)
        .AddInt("zero", 0)
        .Add("big", std::int64_t{5'000'000'000})
        .AddFloat("ratio", 0.5f)
        .AddString("empty", "")
        .Send();
    // AddString drops an empty text with this message, and the event goes out without the
    // attribute.
    EXPECT_EQ(Logged("empty value was null - Ignoring"), 1);

    const std::vector<Json> written = Written();
    ASSERT_EQ(written.size(), 1u);
    const Json& attributes = written[0]["attributes"];
    EXPECT_FALSE(attributes.Contains("tags"));
    EXPECT_EQ(attributes["tags0"].AsString().size(), 255u);
    EXPECT_EQ(attributes["tags1"].AsString().size(), 255u);
    EXPECT_EQ(attributes["tags2"].AsString().size(), 90u);
    EXPECT_FALSE(attributes.Contains("tags3"));
    // A text of exactly 255 fits whole and keeps its plain name, with no number added.
    EXPECT_EQ(attributes["edge255"].AsString().size(), 255u);
    // The name is edge256 followed by the piece number 0. The text is one character too long, so
    // the second piece holds a single "b".
    EXPECT_EQ(attributes["edge2560"].AsString().size(), 255u);
    EXPECT_EQ(attributes["edge2561"].AsString(), "b");
    // Booleans become texts with a capital letter and join the attributes, whereas numbers go to
    // the metrics.
    EXPECT_EQ(attributes["yes"].AsString(), "True");
    EXPECT_EQ(attributes["no"].AsString(), "False");
    EXPECT_FALSE(attributes.Contains("empty"));

    const Json& metrics = written[0]["metrics"];
    EXPECT_EQ(metrics["zero"].AsInt(), 0);
    EXPECT_EQ(metrics["big"].AsLong(), 5'000'000'000);
    EXPECT_EQ(metrics["ratio"].AsDouble(), 0.5);
    // Without the common attributes the event holds only the caller's.
    EXPECT_EQ(metrics.Size() + attributes.Size(), 11u);
}

TEST_F(AnalyticsTest, AnEmptyTextSetDirectlyReachesTheServiceAsASpace) {
    AnalyticEvent event("Blank", false);
    // Set does not go through the check by which AddString discards an empty text, so the value
    // gets as far as the service, where it is written as one space.
    event.Set("note", std::string());
    Analytics::Send(event);
    EXPECT_EQ(Written().at(0)["attributes"]["note"].AsString(), " ");
}

TEST_F(AnalyticsTest, OneFailingProviderLeavesTheOthersTheirEventsAndTheCommonValuesWin) {
    auto failing = std::make_shared<RecordingProvider>();
    auto recording = std::make_shared<RecordingProvider>();
    failing->fails = true;
    // The failing provider comes first on purpose: if its exception ended the loop, the recording
    // one would get nothing. The null entry must be passed over too.
    Analytics::Instance()->SetProviders({failing, nullptr, recording});
    Analytics::Instance()->BootFlowComplete();

    Analytics::Event("Level End").Add("ov:Sessions", 99).Add("level", 3).Send();
    EXPECT_EQ(Logged("Could not send AnalyticEvent with provider</color> provider down"), 1);
    ASSERT_EQ(recording->events.size(), 1u);
    // The caller's 99 is replaced by the session's own figure, while level, which is no common
    // value, passes unchanged. std::get throws if the stored kind differs, so these lines check
    // the type as well.
    EXPECT_EQ(std::get<std::int32_t>(*recording->events[0].Find("ov:Sessions")), 1);
    EXPECT_EQ(std::get<std::int32_t>(*recording->events[0].Find("level")), 3);

    LoseFocusFor(5);
    EXPECT_EQ(recording->paused, 1);
    EXPECT_EQ(recording->resumed, 1);
    m_object->Destroy();
    RunFrames();
    // A provider that fails at sending is still told to shut down with the rest.
    EXPECT_EQ(failing->shutDown, 1);
    EXPECT_EQ(recording->shutDown, 1);
}

TEST_F(AnalyticsTest, StorageReadsOnceAndWritesOnlyWhenFlushed) {
    IAnalyticsStorage& storage = *Analytics::Instance()->Storage();
    // A key that was never stored counts from 0, and the call gives the new value, not the old
    // one.
    EXPECT_EQ(storage.IncrementInt("count", 3), 3);
    storage.SetString("label", "kept");
    storage.Flush();
    // Set after the flush, this value lives in the cache alone and is gone after the restart.
    // There the caller's default of -1 comes back, and a missing text gives nullopt.
    storage.SetInt("lost", 7);
    EXPECT_EQ(DefaultSave::Instance()->GetInt("count"), 3);

    RestartGame();
    IAnalyticsStorage& again = *Analytics::Instance()->Storage();
    EXPECT_EQ(again.GetInt("count"), 3);
    EXPECT_EQ(again.GetString("label"), "kept");
    EXPECT_EQ(again.GetInt("lost", -1), -1);
    EXPECT_EQ(again.GetString("missing"), std::nullopt);
}

TEST_F(AnalyticsTest, PreferencesStorageKeepsEachKindAndDoublesAsTextsThatReadBack) {
    RestartWithPreferences();
    IAnalyticsStorage& storage = *Analytics::Instance()->Storage();
    storage.SetInt("whole", 7);
    storage.SetFloat("fraction", 0.5f);
    // As a double, 0.1 + 0.2 is not 0.3 but slightly more. It needs all 17 digits of the text
    // below to read back as the same value, which a shorter form would lose.
    storage.SetDouble("precise", 0.1 + 0.2);
    storage.SetString("label", "kept");
    storage.Flush();
    storage.SetInt("lost", 3);
    EXPECT_EQ(Preferences::GetInt("whole"), 7);
    EXPECT_EQ(Preferences::GetString("precise"), "0.30000000000000004");
    // Until the next flush a new value stays in the cache and cannot be seen in the preferences.
    EXPECT_FALSE(Preferences::HasKey("lost"));

    // This saves what the flush had passed on. It does not flush the storage's cache, so "lost" is
    // still missing in the next run.
    Preferences::Save();
    RestartWithPreferences();
    IAnalyticsStorage& again = *Analytics::Instance()->Storage();
    EXPECT_EQ(again.GetInt("whole"), 7);
    EXPECT_EQ(again.GetFloat("fraction"), 0.5f);
    EXPECT_EQ(again.GetDouble("precise"), 0.1 + 0.2);
    EXPECT_EQ(again.GetString("label"), "kept");
    EXPECT_EQ(again.GetInt("lost", -1), -1);
    // A double that is missing gives its default; one stored as text that is no number gives 0.
    EXPECT_EQ(again.GetDouble("missing", 2.25), 2.25);
    // Written past the storage, but the key has not been cached yet, so the read reaches the
    // preferences and finds it. The default of 5 applies to a missing key, not to a text that
    // fails to parse.
    Preferences::SetString("garbled", "not a number");
    EXPECT_EQ(again.GetDouble("garbled", 5), 0);
}

TEST_F(AnalyticsTest, EveryStorageComponentSharesOneCache) {
    IAnalyticsStorage& first = *Analytics::Instance()->Storage();
    first.SetInt("shared", 4);
    // This component keeps its values in the preferences and the fixture's in the save, yet the
    // second sees the 4 set through the first and adds 1 to it. A key therefore means the same
    // value whichever component is asked.
    const auto other = Build(R"(
        name: Other
        components:
          - Ombrel::Analytics::PlayerPrefsAnalyticsStorage)");
    IAnalyticsStorage& second = *other->GetComponent<AAnalyticsStorage>().Get();
    EXPECT_EQ(second.IncrementInt("shared", 1), 5);
    EXPECT_EQ(first.GetInt("shared"), 5);
    // Once the cache is forgotten, reads come from the backing store again, which never got the value.
    AAnalyticsStorage::ClearCache();
    // Nothing was flushed, so the 5 existed nowhere but in the cache, and the default is what
    // remains.
    EXPECT_EQ(first.GetInt("shared", -1), -1);
}

TEST_F(AnalyticsTest, CallsToActionCountImpressionsAndConversionsAcrossRestarts) {
    using enum CTAAnalytics::CountType;
    Analytics::Instance()->BootFlowComplete();
    Clock::Advance(12);
    // Each call does more than build an event: it updates the stored history for "doubleReward".
    // The order and number of the calls below therefore decide the counts.
    const auto make = [](CTAAnalytics::CountType type) {
        return CTAAnalytics::GenerateCTAEvent("doubleReward", CTAAnalytics::CTACategory::IVI, "levelEnd", type,
                                              CTAAnalytics::FlowPlacement::PostGame, "LevelEndScreen", "Photo");
    };
    make(Impression);
    // Click and Skip get an event but move no counter. After all five calls the history holds two
    // impressions and one conversion.
    make(Click);
    make(Skip);
    make(Impression);
    const AnalyticEvent converted = make(Conversion);

    std::vector<std::string> names;
    for (const auto& [name, value] : converted.Attributes()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ImpressionName", "CountType", "CTA_Category", "CTA_SubCategory",
                                        "ImpressionsThisSession", "FlowPlacement", "SecondsIntoSession", "RecentScreen",
                                        "RecentGameMode", "ov:ImpressionCount", "ov:ConversionCount"}));
    EXPECT_EQ(converted.Name, "CTA_Event");
    EXPECT_TRUE(converted.IncludeCommonSegmentation);
    EXPECT_EQ(std::get<std::string>(*converted.Find("CountType")), "Conversion");
    EXPECT_EQ(std::get<std::string>(*converted.Find("CTA_Category")), "IVI");
    EXPECT_EQ(std::get<std::string>(*converted.Find("FlowPlacement")), "PostGame");
    // The seconds are 64-bit and the counts 32-bit. std::get must name the exact kind or it
    // throws.
    EXPECT_EQ(std::get<std::int64_t>(*converted.Find("SecondsIntoSession")), 12);
    EXPECT_EQ(std::get<std::int32_t>(*converted.Find("ImpressionsThisSession")), 2);
    EXPECT_EQ(std::get<std::int32_t>(*converted.Find("ov:ImpressionCount")), 2);
    EXPECT_EQ(std::get<std::int32_t>(*converted.Find("ov:ConversionCount")), 1);
    // The history is written and flushed with every change, so the save holds it.
    EXPECT_EQ(DefaultSave::Instance()->GetString("doubleReward"),
              R"({"NumberOfImpressionsThisSession":2,"ImpressionCount":2,"ConversionCount":1})");
    EXPECT_TRUE(Written().empty()) << "the event is only built, not sent";

    // A new run keeps the totals but counts its own impressions from nothing.
    RestartGame();
    const AnalyticEvent next = make(Impression);
    EXPECT_EQ(std::get<std::int32_t>(*next.Find("ImpressionsThisSession")), 1);
    // The two impressions of the earlier run and this one make 3.
    EXPECT_EQ(std::get<std::int32_t>(*next.Find("ov:ImpressionCount")), 3);
    EXPECT_EQ(std::get<std::int32_t>(*next.Find("ov:ConversionCount")), 1);
}

TEST_F(AnalyticsTest, ACallToActionWithoutStorageStillBuildsItsEventButKeepsNoHistory) {
    // Clears away the object that the fixture's constructor built, since its storage would
    // otherwise keep the history.
    Restart();
    Build(R"(
        name: Analytics
        components:
          - Ombrel::Analytics::Analytics)");
    EXPECT_EQ(Logged("Analytics has no storage"), 1);
    // Two rounds show that nothing is remembered: with a history the second count would be 2, but
    // it is 1 both times. The warning below comes once for each call.
    for (int run = 0; run < 2; ++run) {
        const AnalyticEvent shown = CTAAnalytics::GenerateCTAEvent("rateGame", CTAAnalytics::CTACategory::RateGame,
                                                                   "home", CTAAnalytics::CountType::Impression,
                                                                   CTAAnalytics::FlowPlacement::Menus, "Home", "Home");
        EXPECT_EQ(std::get<std::int32_t>(*shown.Find("ov:ImpressionCount")), 1);
        EXPECT_EQ(std::get<std::string>(*shown.Find("CTA_Category")), "RateGame");
    }
    EXPECT_EQ(Logged("Analytics storage is not ready for event rateGame. Event will still fire but lacks impression "
                     "history."),
              2);
    EXPECT_FALSE(DefaultSave::Instance()->ContainsKey("rateGame"));
}

}  // namespace

namespace {

TEST_F(AnalyticsTest, TheHelpersUserInfoNamesTheDeviceWithoutCommonValuesAndTheIdOnlyWhenGiven) {
    auto& device = Device::DeviceProfile::Current();
    device.timeZone = "CET";
    device.isTablet = true;
    device.advertisingId = "ad-1";
    for (const std::string_view id : {"", "77"}) {
        const AnalyticEvent event = AnalyticsHelper::UserInfoEvent(id);
        EXPECT_EQ(event.Name, "User Info");
        EXPECT_FALSE(event.IncludeCommonSegmentation);
        std::vector<std::string> texts;
        // Each value here must be a text, as std::get throws on another kind. Joining name and
        // value lets one comparison check the names, the values and their order together.
        for (const auto& [name, value] : event.Attributes()) texts.push_back(name + "=" + std::get<std::string>(value));
        std::vector<std::string> expected{"Timezone=CET", "Device=" + device.model, "FormFactor=tablet",
                                          "AdvertizingID=ad-1", "publisherID=" + Device::InstallationId()};
        if (!id.empty()) expected.push_back("SolvaneID=77");
        EXPECT_EQ(texts, expected) << id;
    }

    AnalyticEvent progress("Level End", true);
    // The arguments go by position and several are plain integers, so each has a different number:
    // 5 must arrive as the level starts and 7 as the completed IVIs.
    AnalyticsHelper::SetAppSegmentationParams(progress, 4, 5, 6, std::string("world 2"), 0.5f, 7);
    EXPECT_EQ(std::get<std::int32_t>(*progress.Find("ov:LevelStarts")), 5);
    EXPECT_EQ(std::get<std::string>(*progress.Find("ov:WorldProgress")), "world 2");
    EXPECT_EQ(std::get<float>(*progress.Find("ov:LevelProgress")), 0.5f);
    EXPECT_EQ(std::get<std::int32_t>(*progress.Find("ov:IVIsCompleted")), 7);
}

}  // namespace

namespace {

TEST_F(AnalyticsTest, TheServicesClientStartsOnceWithItsApplicationPoolRegionsAndAMinutesSessionTimeOut) {
    Restart();
    Build(R"(
        name: Analytics
        components:
          - Ombrel::Analytics::KVSAnalyticsStorage
          - Ombrel::Analytics::Analytics:
              providers:
                - {class: Ombrel::Analytics::CloudAnalyticsProvider, serviceName: mobile-analytics,
                   MobileAnalyticsApplicationIdentifier: app-1, IdentityPoolIdentifier: pool-1,
                   MobileAnalyticsRegion: west})");
    // The provider is deliberately initialised by hand on top of the dispatcher's own start. A
    // second client would show up as a third entry in the count below.
    Analytics::Instance()->Providers().front()->Initialise();
    Analytics::Event("After", false).Send();
    // The file is read directly here, so what the service still holds has to be written out first.
    Device::IAnalyticsService::Open("mobile-analytics")->Flush();

    std::vector<Json> clients;
    std::ifstream file(m_folder.GetPath() / "analytics" / "mobile-analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        // Clients and events share one file with a JSON object on each line, and lines without a
        // client are passed over.
        if (Json parsed = Json::Parse(line); parsed.Contains("client")) clients.push_back(parsed["client"]);
    }
    // One for each run: the first with the game's own provider, then this one's, however often it is initialised.
    ASSERT_EQ(clients.size(), 2u);
    // No region was configured for the identity pool, so it falls back to "default". The
    // configured "west" applies to the analytics region alone.
    EXPECT_EQ(clients[1].Dump(), R"({"application":"app-1","identityPool":"pool-1","identityPoolRegion":"default",)"
                                 R"("analyticsRegion":"west","sessionTimeoutSeconds":60})");
}

}  // namespace
