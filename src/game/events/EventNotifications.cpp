/*
 * Works out when to tell the player about a finished photo event, the next daily reward and a
 * collectable photo entry, and with which text. For the first two, Prepare takes a snapshot of the
 * event or the timer, and the show check and the time read only that, so it has to run before
 * them. The third works from the entry it was built with. Texts are translated when they are asked
 * for.
 */
#include "game/events/EventNotifications.h"

#include "game/app/GameContext.h"
#include "game/app/helpers/NotificationTimes.h"
#include "game/events/ScheduledEventManager.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/model/VOSKUser.h"
#include "game/progression/FeatureManager.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace {

std::string Translate(const std::string& key) {
    return LocalisationManager::Instance()->Translate(key);
}

DateTime FromNow(std::int64_t seconds) {
    return DateTime::UtcNow() + TimeSpan::FromSeconds(static_cast<double>(seconds));
}

}  // namespace

void EventCompleteNotification::Prepare() {
    m_photoEvent = nullptr;
    const GameContext& context = *GameContext::Instance();
    if (context.ScheduledEventManager) {
        for (const auto& event : context.ScheduledEventManager->PhotoEvents()) {
            if (!event || !event->EndTime() || event->EndTime()->IsComplete()) continue;
            // The event with the least time left wins: with 300 and 120 seconds left it is the
            // second, and a tie keeps the earlier one in the list.
            if (!m_photoEvent || event->EndTime()->RemainingSeconds() < m_photoEvent->EndTime()->RemainingSeconds()) {
                m_photoEvent = event;
            }
        }
    }
    m_show =
        m_photoEvent && context.FeatureManager && context.FeatureManager->IsUnlocked(Game::Features::Features::Events);
}

DateTime EventCompleteNotification::NotificationTimeUTC() const {
    return m_photoEvent ? m_photoEvent->End() : DateTime::UtcNow();
}

std::string EventCompleteNotification::Title() const {
    return Translate("event complete title");
}

std::string EventCompleteNotification::Body() const {
    return Translate("event complete body");
}

void DailyLoginNotification::Prepare() {
    const VOSKUser* user = VOSKUser::Current();
    const auto& model = user ? user->DailyRewardTimeModel() : nullptr;
    if (!model) {
        m_timeModel = nullptr;
        return;
    }
    m_timeModel = TimeModel::CreateOrUpdate(
        Utils::GetServerTime().AddSeconds(static_cast<double>(model->RemainingSeconds())), m_timeModel);
}

bool DailyLoginNotification::ShouldShow() const {
    return m_timeModel && !m_timeModel->IsComplete();
}

DateTime DailyLoginNotification::NotificationTimeUTC() const {
    // Needs the time model, so ShouldShow must have returned true first. The seconds left are
    // added to UtcNow: 600 of them at 10:05 make 10:15, which then goes through GetFinalTime.
    return NotificationTimes::GetFinalTime(FromNow(m_timeModel->RemainingSeconds()));
}

std::string DailyLoginNotification::Title() const {
    return Translate(TITLE_KEY);
}

std::string DailyLoginNotification::Body() const {
    return Translate(DESCRIPTION_KEY);
}

// Index 2 gives id 53; an index from 0 up keeps clear of the ids 20 and 50 used above.
PhotoEventCompleteNotification::PhotoEventCompleteNotification(UserEventPhotoPtr entry, int index)
    : m_userEventPhoto(std::move(entry)), m_notificationID(FirstID + index) {}

DateTime PhotoEventCompleteNotification::NotificationTimeUTC() const {
    // An entry without a collection time counts as 0 seconds left, which makes the time now.
    const auto& model = m_userEventPhoto->CollectionTimeModel;
    return FromNow(model ? model->RemainingSeconds() : 0);
}

std::string PhotoEventCompleteNotification::Title() const {
    return Translate(m_userEventPhoto->PromptID);
}
