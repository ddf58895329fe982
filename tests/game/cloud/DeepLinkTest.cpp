/*
 * Feeds link texts to the receiver and checks what is kept, then checks which screen each location
 * leads to and how an impression is named. Reading a link and opening its screen are separate
 * steps: the receiver only queues the parsed link, and the target is worked out from the location
 * when asked. For the event hub that answer also depends on the schedule at that moment. The queue
 * and the in-progress flag are static, so they are shared by all the tests here.
 */
#include <gmock/gmock.h>

#include "game/cloud/VOSKDeepLinkReceiver.h"
#include "game/events/ScheduledEventManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/ScheduledEvents.h"
#include "support/EngineTest.h"

namespace {

using Link = DeepLinkHelper::QueuedDeeplink;

/// Links read outside the game: each is parsed and kept for later.
class DeepLinks : public EngineTest {
protected:
    static std::optional<Link> Parse(std::string url) {
        VOSKDeepLinkReceiver::ProcessNotificationURL(std::move(url));
        EXPECT_FALSE(VOSKDeepLinkReceiver::ProcessURLInProgress()) << "kept for later, so others are heard";
        return DeepLinkHelper::Queued();
    }
};

TEST_F(DeepLinks, AreReadInAnyLetterCaseWithTheirValuesAsTheyStand) {
    struct Case {
        std::string url;
        int id;
        NotificationSource source;
        DeepLinkLocation location;
        std::optional<std::string> title, body;
    };
    // An id that is missing or unreadable gives -1, and a source that is missing or unknown gives
    // Remote. AndroidSummaryNotification alone reads as 30, but in the third link the later id=9
    // replaces it. Escapes such as %20 are not decoded. Store without a query ends at None, while
    // Store with an id keeps its location.
    const Case cases[] = {
        {"/Nursery?id=4&source=local&title=notif.breed_collect_title&body=notif.breed_collect_desc", 4,
         NotificationSource::Local, DeepLinkLocation::Nursery, "notif.breed_collect_title", "notif.breed_collect_desc"},
        {"nursery?ID=7&Title=a%20b", 7, NotificationSource::Remote, DeepLinkLocation::Nursery, "a%20b", std::nullopt},
        {"EventHub?id=AndroidSummaryNotification&source=LOCAL&id=9", 9, NotificationSource::Local,
         DeepLinkLocation::EventHub, std::nullopt, std::nullopt},
        {"Store", -1, NotificationSource::Remote, DeepLinkLocation::None, std::nullopt, std::nullopt},
        {"Nowhere?id=x&source=pigeon&=5&colour&shape=round", -1, NotificationSource::Remote, DeepLinkLocation::None,
         std::nullopt, std::nullopt},
        {"Store?id=AndroidSummaryNotification", 30, NotificationSource::Remote, DeepLinkLocation::Store, std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto link = Parse(c.url);
        ASSERT_TRUE(link) << c.url;
        EXPECT_EQ(link->ID, c.id) << c.url;
        EXPECT_EQ(link->Source, c.source) << c.url;
        EXPECT_EQ(link->Location, c.location) << c.url;
        EXPECT_EQ(link->TitleString, c.title) << c.url;
        EXPECT_EQ(link->BodyString, c.body) << c.url;
    }
    // All six come from the fifth link, so the bare Store and the repeated id are not reported.
    EXPECT_EQ(Logged("Unrecognised URI"), 6) << "the location, id, source, two malformed parts and the unknown key";
}

TEST_F(DeepLinks, OnlyASlashIsIgnoredAndBlocksNothing) {
    VOSKDeepLinkReceiver::ProcessNotificationURL("/");
    // This relies on the queue being empty when the test starts.
    EXPECT_FALSE(DeepLinkHelper::Queued());
    EXPECT_FALSE(VOSKDeepLinkReceiver::ProcessURLInProgress());
}

TEST_F(DeepLinks, EachLocationOpensItsScreenAndTheEventHubOnlyWhileAThemedEventRuns) {
    using Target = std::pair<std::string, std::string>;
    const std::pair<DeepLinkLocation, Target> cases[] = {
        {DeepLinkLocation::None, {}},
        {DeepLinkLocation::Nursery, {"NurseryScreen", "GoToNursery"}},
        {DeepLinkLocation::Customise, {}},
        {DeepLinkLocation::Missions, {"Missions", "GoToMissions"}},
        {DeepLinkLocation::Trend, {"Trends", "GoToTrends"}},
        {DeepLinkLocation::Default, {"SanctuaryScreen", "GoToSanctuary"}},
        {DeepLinkLocation::Store, {"StorePopup", "GoToStore"}},
        {DeepLinkLocation::EventHub, {"SanctuaryScreen", "GoToSanctuary"}},
        {static_cast<DeepLinkLocation>(42), {}},
    };
    // No schedule manager has been built yet, so the event hub falls back to the sanctuary, as it
    // does below with a manager that has no themed event. The value 42 lies outside the listed
    // locations and must give an empty target.
    for (const auto& [location, target] : cases) {
        EXPECT_EQ(DeepLinkHelper::TargetOf(location), target) << static_cast<int>(location);
    }
    const auto schedule = Build("{components: [ScheduledEventManager]}")->GetComponent<ScheduledEventManager>();
    EXPECT_EQ(DeepLinkHelper::TargetOf(DeepLinkLocation::EventHub), Target("SanctuaryScreen", "GoToSanctuary"))
        << "no themed event in the schedule";
    schedule->ThemedEvent = std::make_shared<ThemedEvent>();
    EXPECT_EQ(DeepLinkHelper::TargetOf(DeepLinkLocation::EventHub), Target("EventHUBScreen", "GoToEventHub"));
}

TEST(DeepLinkImpressions, NameTheLastPartOfEachKeyWithDashes) {
    // Each key is cut after its last dot, its underscores become dashes, and an underscore joins
    // the two parts. A key without a dot, such as body_text, is used whole, and two empty keys
    // leave just the joining underscore.
    EXPECT_EQ(ANXTracking::DeepLinkImpressionName("notif.breed_collect_title", "notif.breed_collect_desc"),
              "breed-collect-title_breed-collect-desc");
    EXPECT_EQ(ANXTracking::DeepLinkImpressionName("notif.title_daily", "body_text"), "title-daily_body-text");
    EXPECT_EQ(ANXTracking::DeepLinkImpressionName("", ""), "_");
}

}  // namespace
