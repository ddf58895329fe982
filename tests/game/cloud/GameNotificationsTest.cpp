/*
 * Runs the app's pause handling against a virtual clock and checks which local notifications end
 * up with the desktop device. The tests feed player data in as server messages or events, then
 * raise the pause event, which makes the notification manager schedule its kinds. The device's
 * list is read back as ids, delays, badges and links. Delays are counted from StartTime, so a test
 * that moves the clock still reads them from the same origin.
 */
#include <gmock/gmock.h>

#include "device/desktop/DesktopLocalNotifications.h"
#include "engine/base/Clock.h"
#include "game/app/BootEvents.h"
#include "game/app/GameContext.h"
#include "game/app/helpers/NotificationTimes.h"
#include "game/cloud/GameNotifications.h"
#include "game/cloud/VOSKNotificationManager.h"
#include "game/events/ScheduledEventManager.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/model/ServerTime.h"
#include "game/rewards/slots/FOMOManager.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/core/platform/Application.h"
#include "support/PlayerTest.h"

namespace {

using Device::DesktopLocalNotifications;
using testing::ElementsAre;

/// The game's notification kinds, scheduled by a pause of the app.
class GameNotifications : public PlayerTest {
protected:
    // The clock is fixed before the manager starts, so finish times written as offsets from
    // StartTime can be compared to the exact second.
    GameNotifications() {
        Clock::UseVirtualTime(StartTime);
        VOSKNotificationManager::Instance()->Initialise();
    }
    // The manager is reached through a shared instance, so it is destroyed after each test to keep
    // one test's state out of the next.
    ~GameNotifications() override { VOSKNotificationManager::Destroy(); }

    // endsIn is in seconds from StartTime, and a negative value gives a breed that has already
    // finished.
    static void Stall(int id, std::int64_t endsIn) {
        Receive(Json::Object{
            {"breeding_stall",
             Json::Object{{"id", id}, {"mother_id", 1}, {"father_id", 2}, {"finish_time", StartTime + endsIn}}}});
    }

    struct Scheduled {
        int id;
        std::int64_t inSeconds;
        int badge;
        std::string link;
        bool operator==(const Scheduled&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Scheduled& s) {
            return out << s.id << " in " << s.inSeconds << "s badge " << s.badge << " " << s.link;
        }
    };

    /// What a pause leaves with the device, in time order, leaving out the come-back reminders when asked.
    static std::vector<Scheduled> Pause(bool withComeBack = false) {
        // Badges count every scheduled notification in time order, those left out here too.
        Ombrel::Core::Application::ApplicationPaused().Raise(true);
        std::vector<Scheduled> all;
        // The device holds fire times in milliseconds since the epoch. Dividing by 1000 and taking
        // StartTime off gives the seconds the tests compare. A payload without a badge reads as 0,
        // and one without a link as empty text.
        for (const auto& one : DesktopLocalNotifications::Instance().All()) {
            const auto payload = Json::Parse(one.payload);
            if (!withComeBack && one.identifier >= 100 && one.identifier < 150) continue;
            all.push_back({one.identifier, one.fireTimeMilliseconds / 1000 - StartTime,
                           payload["badge_number"].IntOr(0), payload["deep_link"].StringOr()});
        }
        return all;
    }
};

TEST_F(GameNotifications, TheEarliestRunningBreedIsAnnouncedWithItsLinkToTheNursery) {
    Stall(1, 2 * 3600);
    Stall(2, 3600);
    Stall(3, -60);  // ready to collect: nothing to announce
    const std::string link = "/Nursery?id=4&source=local&title=notif.breed_collect_title&body=notif.breed_collect_desc";
    EXPECT_THAT(Pause(), ElementsAre(Scheduled{4, 3600, 1, link}));

    Ombrel::Core::Application::ApplicationPaused().Raise(false);
    EXPECT_TRUE(DesktopLocalNotifications::Instance().All().empty()) << "coming back cancels them";

    // The stall due in 90 s does not step in for the dropped one: only the earliest breed is
    // considered, so the pause leaves nothing at all.
    Stall(1, 30);
    Stall(2, 90);
    EXPECT_THAT(Pause(), ElementsAre()) << "the earliest is due in 30 s: moved to a minute ahead, then dropped";
    EXPECT_EQ(NotificationTimes::GetFinalTime(DateTime::UtcNow().AddSeconds(30)), DateTime::UtcNow().AddMinutes(1));
}

TEST_F(GameNotifications, ComeBackRemindersFollowTheSettingsRowsAndNameTheLastCat) {
    const auto all = Pause(true);
    // The full list may hold other kinds too, so only ids 100 to 149, the come-back range, are
    // compared.
    std::vector<std::pair<int, std::int64_t>> reminders;
    for (const auto& one : all)
        if (one.id >= 100 && one.id < 150) reminders.emplace_back(one.id, one.inSeconds);
    EXPECT_THAT(reminders, ElementsAre(std::pair(100, 86400), std::pair(101, 3 * 86400), std::pair(102, 7 * 86400)));

    ComeBackNotification reminder(0, "notif.day_1_title", "notif.day_1_desc", 1);
    EXPECT_EQ(reminder.GetTranslatedComebackNotifTitle(), " is waiting by the door") << "no cat yet: no name";
}

TEST_F(GameNotifications, AnEventMapEndingIn30HoursWarnsOneDayAndTwoHoursAhead) {
    // The features are decided once the boot is over; the limited-time slots would ask a server that is not here.
    BootEvents::OnBootFinished().Unsubscribe(GameContext::Instance()->FOMOManager.Get());
    BootEvents::OnBootFinished().Raise(true, 0);
    const auto schedule = Build("{components: [ScheduledEventManager]}")->GetComponent<ScheduledEventManager>();
    // The event began 10 s ago, so it is already running. Ending 30 hours after StartTime, it
    // should warn at 30 - 24 = 6 hours and at 30 - 2 = 28 hours.
    schedule->GetEventsFromEvents({Ombrel::Solvane::Services::LimitedTimeEvent::CreateFromDataTree(
        Json::Object{{"id", 9},
                     {"hash", "h"},
                     {"type", 258},
                     {"start_time", StartTime - 10},
                     {"end_time", StartTime + 30 * 3600},
                     {"data", Json::Object{{"event_type_id", 3}, {"event_balancing_id", "chapter_2"}}}})});
    // Stops here if the event was not taken up as the map, since the pause below would then have
    // nothing to warn about.
    ASSERT_TRUE(schedule->SagaMap);
    EXPECT_THAT(Pause(), ElementsAre(Scheduled{151, 6 * 3600, 1, ""}, Scheduled{152, 28 * 3600, 3, ""}))
        << "the first come-back reminder, a day ahead, takes badge 2";
}

TEST_F(GameNotifications, RewardedVideosAreAnnouncedWhenTheEarliestRefillingOfferIsFullAgain) {
    // Each offer holds one video, so an amount of 1 is full and an amount of 0 is one recharge
    // away. Counted from StartTime, ivi_slow fills after 2400 s (40 minutes) and ivi_fast after
    // 1500 s (25 minutes).
    SetTable("ivi_reward", R"([{"ivi_id": "ivi_full", "ivi_max": 1, "ivi_recharge": 60},
                               {"ivi_id": "ivi_slow", "ivi_max": 1, "ivi_recharge": 2400},
                               {"ivi_id": "ivi_fast", "ivi_max": 1, "ivi_recharge": 1500}])");
    const auto charge = [](const char* id, int amount) {
        return Json::Object{{"ivi_id", id}, {"amount", amount}, {"last_recharged", StartTime}};
    };
    for (const auto& [id, amount] : {std::pair("ivi_full", 1), std::pair("ivi_slow", 0), std::pair("ivi_fast", 0)})
        Receive({{"user_ivi", charge(id, amount)}});
    // Each call raises a new pause and so runs a whole scheduling pass; the size check and the
    // time check below it therefore look at two separate passes.
    const auto videos = [] {
        std::vector<Scheduled> found;
        for (const auto& one : Pause())
            if (one.id == 40) found.push_back(one);
        return found;
    };
    ASSERT_EQ(videos().size(), 1u);
    EXPECT_EQ(videos()[0].inSeconds, 25 * 60);

    // Half an hour on, ivi_fast is reported full, which leaves ivi_slow as the only offer still
    // refilling. Its 40 minutes still count from StartTime, so it is due ten minutes from the new
    // time.
    Clock::UseVirtualTime(StartTime + 30 * 60);
    Receive({{"user_ivi", charge("ivi_fast", 1)}});
    ASSERT_EQ(videos().size(), 1u) << "the pass before chose the other offer: each pass starts afresh";
    EXPECT_EQ(videos()[0].inSeconds, 40 * 60) << "ten minutes from the later pass";

    Receive({{"user_ivi", charge("ivi_slow", 1)}});
    EXPECT_TRUE(videos().empty()) << "every offer is full";
}

TEST_F(GameNotifications, TheDeepLinkIsFilledInAsItStands) {
    // The location becomes the path, and the query holds id, source, title and body in that order.
    // The payload link in the breeding test begins at the path, without the scheme and host seen
    // here.
    EXPECT_EQ(VOSKNotificationManager::GetDeepLinkURI(4, DeepLinkLocation::Nursery, "notif.breed_collect_title",
                                                      "notif.breed_collect_desc"),
              "ombrel-vosk://com.ombrel.vosk/Nursery?id=4&source=local&title=notif.breed_collect_title"
              "&body=notif.breed_collect_desc");
    EXPECT_EQ(VOSKNotificationManager::GetDeepLinkURI(7, DeepLinkLocation::EventHub, "a b", "c&d"),
              "ombrel-vosk://com.ombrel.vosk/EventHub?id=7&source=local&title=a b&body=c&d");
}

}  // namespace
