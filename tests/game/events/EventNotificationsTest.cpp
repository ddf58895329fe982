/*
 * Checks which local notifications the device holds while the game is paused, for the daily
 * reward, the photo event that ends next and the photo entries still waiting. The fixture sets a
 * virtual clock to StartTime and initialises the notification manager beside a schedule and a
 * photo event manager built for the test. A test loads user data, events or entries, then calls
 * Pause(), which raises the pause, reads the device's list and raises the resume. Expected times
 * are seconds counted from StartTime.
 */
#include <gmock/gmock.h>

#include "device/desktop/DesktopLocalNotifications.h"
#include "engine/base/Clock.h"
#include "game/app/BootEvents.h"
#include "game/app/GameContext.h"
#include "game/cloud/VOSKNotificationManager.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/model/VOSKUser.h"
#include "game/rewards/slots/FOMOManager.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/core/platform/Application.h"
#include "support/PlayerTest.h"

namespace {

using Device::DesktopLocalNotifications;
using Ombrel::Solvane::Services::LimitedTimeEvent;
using testing::ElementsAre;
using testing::IsEmpty;

/// The daily reward's and the photo events' notifications, beside a schedule and the photo events.
class EventNotifications : public PlayerTest {
protected:
    // The handles are taken from m_object, so m_object must stay declared before them: members are
    // initialised in the order of their declaration.
    EventNotifications()
        : m_object(Build("{components: [ScheduledEventManager, PhotoEventManager]}")),
          m_schedule(m_object->GetComponent<ScheduledEventManager>()),
          m_events(m_object->GetComponent<PhotoEventManager>()) {
        Clock::UseVirtualTime(StartTime);
        VOSKNotificationManager::Instance()->Initialise();
    }
    ~EventNotifications() override { VOSKNotificationManager::Destroy(); }

    /// The features are decided once the boot is over; the limited-time slots would ask a server that is not here.
    static void FinishBoot() {
        // The unsubscribing has to come before Raise, which would otherwise reach the
        // FOMOManager's handler too.
        BootEvents::OnBootFinished().Unsubscribe(GameContext::Instance()->FOMOManager.Get());
        BootEvents::OnBootFinished().Raise(true, 0);
    }

    // Takes pairs of an id and an end in seconds after StartTime. The events began ten seconds
    // before StartTime, so they are already running; an end of 0 gives one that ends at that very
    // moment.
    void PhotoEvents(std::initializer_list<std::pair<int, std::int64_t>> idsAndEnds) {
        std::vector<std::shared_ptr<const LimitedTimeEvent>> records;
        for (const auto& [id, endsIn] : idsAndEnds) {
            records.push_back(LimitedTimeEvent::CreateFromDataTree(
                Json::Object{{"id", id},
                             {"hash", "h"},
                             {"type", 258},
                             {"start_time", StartTime - 10},
                             {"end_time", StartTime + endsIn},
                             {"data", Json::Object{{"event_type_id", 2}, {"event_balancing_id", "lazy_sunday"}}}}));
        }
        m_schedule->GetEventsFromEvents(records);
    }

    static Json Entry(int id, bool collected, std::int64_t dueIn) {
        return Json::Object{{"id", id},
                            {"event_id", "lazy_sunday"},
                            {"prompt_id", "prompt.sofa_squad"},
                            {"collected", collected},
                            {"collection_time", StartTime + dueIn}};
    }

    /// (id, seconds from now) of what a pause leaves with the device, in time order, besides the come-back reminders.
    static std::vector<std::pair<int, std::int64_t>> Pause() {
        Ombrel::Core::Application::ApplicationPaused().Raise(true);
        std::vector<std::pair<int, std::int64_t>> all;
        for (const auto& one : DesktopLocalNotifications::Instance().All()) {
            // Identifiers 100 to 149 are left out, so a test need not list them among what it
            // expects.
            if (one.identifier >= 100 && one.identifier < 150) continue;
            // Milliseconds become seconds from StartTime, not from the clock's present time. After
            // Clock::Advance an event that ends five hours after StartTime therefore still reads
            // 18000.
            all.emplace_back(one.identifier, one.fireTimeMilliseconds / 1000 - StartTime);
        }
        // The resume comes after the list has been copied, and lets a later Pause() in the same
        // test start from a running game.
        Ombrel::Core::Application::ApplicationPaused().Raise(false);
        return all;
    }

    Handle<SceneObject> m_object;
    Handle<ScheduledEventManager> m_schedule;
    Handle<PhotoEventManager> m_events;
};

TEST_F(EventNotifications, TheNextDailyRewardIsAnnouncedOnlyWhileItIsMoreThanAMinuteAway) {
    struct Case {
        Json::Object user;
        std::vector<std::pair<int, std::int64_t>> scheduled;
    };
    // Two hours away gives identifier 20 at 7200. Thirty seconds away, five seconds past and no
    // timestamp at all give nothing.
    for (const Case& c : {Case{{{"daily_reward_timestamp", StartTime + 7200}}, {{20, 7200}}},
                          Case{{{"daily_reward_timestamp", StartTime + 30}}, {}},
                          Case{{{"daily_reward_timestamp", StartTime - 5}}, {}}, Case{{}, {}}}) {
        VOSKUser::Current()->Load(c.user);
        EXPECT_EQ(Pause(), c.scheduled) << Json(c.user).Dump();
    }
}

TEST_F(EventNotifications, TheEndOfThePhotoEventThatEndsFirstIsAnnouncedOnceEventsAreOpen) {
    PhotoEvents({{200001, 5 * 3600}, {200002, 2 * 3600}, {200003, 0}});
    EXPECT_THAT(Pause(), IsEmpty()) << "the events are not open before the boot has decided the features";
    FinishBoot();
    // Of the ends at 18000, 7200 and 0 seconds, the last has already come, so 7200 is the earliest
    // still ahead.
    EXPECT_THAT(Pause(), ElementsAre(std::pair(50, 2 * 3600)));
    Clock::Advance(2 * 3600 + 1);
    const auto later = Pause();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0], std::pair(50, std::int64_t{5 * 3600})) << "once the first has ended, the next";
}

TEST_F(EventNotifications, EachEntryThatWaitsIsAnnouncedUnderItsPlaceInTheList) {
    // The identifier is 50 plus the place counted from one: the third entry gets 53 and the fourth
    // 54. Entry 1 is collected and entry 2 was due five seconds ago, so neither appears. The
    // fourth stands first in the result because it is due sooner.
    m_events->OnEventPhotoListRecieved(
        {Entry(1, true, -60), Entry(2, false, -5), Entry(3, false, 3600), Entry(4, false, 600)});
    EXPECT_THAT(Pause(), ElementsAre(std::pair(54, 600), std::pair(53, 3600)));
    m_events->OnEventPhotoRecieved(Entry(4, true, 600).AsObject());
    EXPECT_THAT(Pause(), ElementsAre(std::pair(53, 3600))) << "a collected entry is no longer announced";
}

}  // namespace
