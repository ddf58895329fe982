/*
 * Works out when each local notification should fire and what it says. Prepare reads the current
 * game state and keeps either a breeding stall or a time model. ShouldShow is true only while that
 * is set, and NotificationTimeUTC dereferences it without a test, so a caller goes through
 * Prepare, then ShouldShow, then the time. Every fire time passes through
 * NotificationTimes::GetFinalTime, so it may differ from the raw end time.
 */
#include "game/cloud/GameNotifications.h"
#include "game/app/helpers/NotificationTimes.h"

#include <algorithm>

#include "game/app/GameContext.h"
#include "game/breeding/BreedingManager.h"
#include "game/cloud/VOSKNotificationManager.h"
#include "game/events/ScheduledEventManager.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/progression/FeatureManager.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace {

std::string Translate(const std::string& key) {
    return LocalisationManager::Instance()->Translate(key);
}

// Counts the model's remaining seconds on from DateTime::UtcNow, so the result depends on when it
// is called. With 3600 seconds left at 10:00 UTC, GetFinalTime is given 11:00. The model must not
// be null.
DateTime FromNow(const std::shared_ptr<TimeModel>& model) {
    return NotificationTimes::GetFinalTime(DateTime::UtcNow() +
                                           TimeSpan::FromSeconds(static_cast<double>(model->RemainingSeconds())));
}

}  // namespace

void BreedingCompleteNotification::Prepare() {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    if (!breeding || breeding->BreedingStalls().empty()) return;
    m_stall = nullptr;
    for (const auto& stall : breeding->BreedingStalls()) {
        if (!stall || !stall->BreedInProgress() || stall->BreedReadyToCollect()) continue;
        // Keeps the stall that ends first: with breeds ending at 14:00, 12:00 and 13:00 the second
        // one stays. On equal times the earlier stall in the list wins.
        if (!m_stall || stall->BreedEndTime() < m_stall->BreedEndTime()) m_stall = stall;
    }
}

DateTime BreedingCompleteNotification::NotificationTimeUTC() const {
    return NotificationTimes::GetFinalTime(m_stall->BreedEndTime());
}

std::string BreedingCompleteNotification::Title() const {
    return Translate(TitleKey);
}

std::string BreedingCompleteNotification::Body() const {
    return Translate(BodyKey);
}

std::optional<std::string> BreedingCompleteNotification::DeepLink() const {
    return VOSKNotificationManager::GetDeepLinkURI(NotificationId(), DeepLinkLocation::Nursery, TitleKey, BodyKey);
}

ComeBackNotification::ComeBackNotification(int index, std::string titleKey, std::string descriptionKey, int days)
    : m_index(index), m_titleKey(std::move(titleKey)), m_descriptionKey(std::move(descriptionKey)), m_days(days) {}

void ComeBackNotification::Prepare() {
    // Counts from server time at each call, so preparing again moves the invitation to m_days
    // after that moment.
    m_timeModel = TimeModel::CreateOrUpdate(Utils::GetServerTime().AddDays(m_days), m_timeModel);
}

DateTime ComeBackNotification::NotificationTimeUTC() const {
    return FromNow(m_timeModel);
}

std::string ComeBackNotification::GetTranslatedComebackNotifTitle() const {
    const VOSKUser* user = VOSKUser::Current();
    // The last entry itself may be empty, so it is tested as well as the list before its name is
    // read.
    const bool hasCat = user && !user->OwnedCats().empty() && user->OwnedCats().back();
    const std::string name = hasCat ? user->OwnedCats().back()->Name() : std::string();
    return LocalisationManager::Instance()->TranslateWithParameter(m_titleKey, {name});
}

std::string ComeBackNotification::Body() const {
    return Translate(m_descriptionKey);
}

namespace Game::Notifications {

void IVIFullNotification::Prepare() {
    // Cleared first, so that without a user, or with nothing left to refill, ShouldShow answers
    // false.
    m_timeModel = nullptr;
    const VOSKUser* user = VOSKUser::Current();
    if (!user) return;
    std::optional<DateTime> earliest;
    for (const auto& state : user->UserIVI().GetAll()) {
        // A charge without a recharge period never fills again.
        if (!state || state->IsMaxed() || !state->NextRefresh()) continue;
        const auto full = state->TimeToFull();
        // Across the charges still refilling, the earliest full time wins: 40 and 90 minutes away
        // gives 40.
        if (!earliest || full < *earliest) earliest = full;
    }
    if (earliest) m_timeModel = TimeModel::CreateOrUpdate(*earliest, nullptr);
}

DateTime IVIFullNotification::NotificationTimeUTC() const {
    return FromNow(m_timeModel);
}

std::string IVIFullNotification::Title() const {
    return Translate("notif.ivi_full_title");
}

std::string IVIFullNotification::Body() const {
    return Translate("notif.ivi_full_desc");
}

namespace {

struct EndingRow {
    TimeSpan before;
    const char* title;
    const char* body;
};

// Index 0 is the three-day row and 2 the two-hour row. The clamp keeps other values inside the
// table, so 5 reads row 2 and -1 reads row 0.
const EndingRow& EndingRowOf(int index) {
    static const EndingRow rows[SagaMapEventEndingNotification::NOTIF_COUNT] = {
        {TimeSpan::FromDays(3), "notif.saga_event_3_day_title", "notif.saga_event_3_day_desc"},
        {TimeSpan::FromDays(1), "notif.saga_event_1_day_title", "notif.saga_event_1_day_desc"},
        {TimeSpan::FromHours(2), "notif.saga_event_2_hr_title", "notif.saga_event_2_hr_desc"},
    };
    return rows[std::clamp(index, 0, SagaMapEventEndingNotification::NOTIF_COUNT - 1)];
}

}  // namespace

void SagaMapEventEndingNotification::Prepare() {
    const auto* context = GameContext::Instance();
    const auto& features = context->FeatureManager;
    const auto& schedule = context->ScheduledEventManager;
    if (!features || !features->IsUnlocked(Game::Features::Features::EventMap) || !schedule || !schedule->SagaMap)
        return;
    // An event that ends on the 10th at 12:00 gives index 0 a warning on the 7th at 12:00. If that
    // moment has passed, this call makes no model.
    const DateTime warning = schedule->SagaMap->End() - EndingRowOf(m_index).before;
    if (warning > DateTime::UtcNow()) m_timeModel = TimeModel::CreateOrUpdate(warning, m_timeModel);
}

DateTime SagaMapEventEndingNotification::NotificationTimeUTC() const {
    return FromNow(m_timeModel);
}

std::string SagaMapEventEndingNotification::Title() const {
    return Translate(EndingRowOf(m_index).title);
}

std::string SagaMapEventEndingNotification::Body() const {
    return Translate(EndingRowOf(m_index).body);
}

}  // namespace Game::Notifications
