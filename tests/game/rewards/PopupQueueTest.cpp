/*
 * Queues upsells on the shared queue, then plays scripted steps that leave the home and come back
 * to it, and checks which callbacks have run. The queue drains as a result of those returns, so
 * the order of the steps decides when an entry may show. The hold is a static switch on the
 * manager's class rather than a property of one entry.
 */
#include <gmock/gmock.h>

#include "game/app/GameContext.h"
#include "game/model/PlayerScreensTest.h"
#include "game/rewards/UpsellQueueManager.h"

using testing::ElementsAre;

namespace {

using PopupQueue = PlayerScreensTest;

TEST_F(PopupQueue, TheLowestPriorityShowsFirstAndOneEntryEachTimeTheHomeComesBack) {
    auto* queue = GameContext::Instance()->UpsellQueueManager.Get();
    std::vector<int> shown;
    for (const int priority : {1, 3, 2}) {
        queue->QueueUpsell(
            {.Priority = priority, .UpsellType = UpsellType::RateGame, .DisplayTheUpsell = [&shown, priority] {
                 shown.push_back(priority);
                 // Opening the settings from the callback stands in for a popup: going back from
                 // it is the next return to the home, which brings up the next entry.
                 FlowManager::Instance()->Trigger("GoToSettings");
             }});
    }
    // Leaving and coming back to the home drains one entry.
    Play("trigger GoToSettings\nwait-view SettingsPopup\nback\nwait-view SettingsPopup\nwait 0.3");
    EXPECT_THAT(shown, ElementsAre(1));
    Play("back\nwait-view SettingsPopup\nwait 0.3");
    EXPECT_THAT(shown, ElementsAre(1, 2));
    // The first back shows entry 3; the second finds an empty queue, so the home stays.
    Play("back\nwait-view SettingsPopup\nwait 0.3\nback\nwait-view SanctuaryScreen\nwait 0.5");
    EXPECT_THAT(shown, ElementsAre(1, 2, 3));
    EXPECT_EQ(queue->QueueCount(), 0);
}

TEST_F(PopupQueue, NothingShowsWhileTheQueueIsHeldBack) {
    auto* queue = GameContext::Instance()->UpsellQueueManager.Get();
    int shown = 0;
    queue->QueueUpsell({.Priority = 1, .UpsellType = UpsellType::RateGame, .DisplayTheUpsell = [&shown] { ++shown; }});
    UpsellQueueManager::SetNUFBlocked(true);
    Play("trigger GoToSettings\nwait-view SettingsPopup\nback\nwait-view SanctuaryScreen\nwait 0.3");
    EXPECT_EQ(shown, 0);
    UpsellQueueManager::SetNUFBlocked(false);
    // The entry queued before the hold has survived it, so this return shows it.
    Play("trigger GoToSettings\nwait-view SettingsPopup\nback\nwait-view SanctuaryScreen\nwait 0.3");
    EXPECT_EQ(shown, 1);
}

}  // namespace
