/*
 * Turns the back end's limited-time event records into typed live events. `UpdateFromLTE` copies
 * the id and times, then passes the record to the subclass's `UnpackData`, which can read keys of
 * its own and look up balancing rows or a theme with them. These lookups are repeated on each
 * update, so a later record replaces what an earlier one set. The state checks compare the stored
 * times with the server's clock at the moment of the call.
 */
#include "game/model/ScheduledEvents.h"

#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/presentation/EventThemeDatabase.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "lib/backend/core/Helpers.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"

using namespace Ombrel::Solvane;

void ABaseScheduledEvent::UpdateFromLTE(const Services::LimitedTimeEvent& record) {
    m_id = record.ID;
    m_start = record.StartTime();
    m_end = record.EndTime();
    // Handing the old model back lets it be changed in place, so a view that holds it sees the new
    // time.
    m_startTime = TimeModel::CreateOrUpdate(m_start, m_startTime);
    m_endTime = TimeModel::CreateOrUpdate(m_end, m_endTime);
    UnpackData(record);
}

bool ABaseScheduledEvent::Started() const {
    return Utils::GetServerTime() > m_start;
}

bool ABaseScheduledEvent::Complete() const {
    return Utils::GetServerTime() > m_end;
}

bool ABaseScheduledEvent::Active() const {
    // The clock is read once, so that both comparisons judge the same instant.
    const DateTime now = Utils::GetServerTime();
    return m_start <= now && now < m_end;
}

void SagaMapEvent::UnpackData(const Services::LimitedTimeEvent& record) {
    m_eventID = Helpers::ValueOr(record.Data, "event_balancing_id", std::string());
    m_chapterData = BalancingManager::Get<ChapterBalancingData>().GetChapter(m_eventID);
}

void ThemedEvent::UnpackData(const Services::LimitedTimeEvent& record) {
    const int theme = Helpers::ValueOr(record.Data, "event_theme", 0);
    // The number is checked before the cast: -1, or anything above `Witches`, becomes the default
    // theme.
    m_theme = theme >= 0 && theme <= static_cast<int>(EventTheme::Witches) ? static_cast<EventTheme>(theme)
                                                                           : EventTheme::Default;
    m_themeDatabase = EventThemeDatabase::Instance();
    // Set right after the database is replaced, so that this raw pointer does not keep pointing
    // into the former one.
    m_eventThemeData = m_themeDatabase ? m_themeDatabase->GetTheme(m_theme, true) : nullptr;
    m_eventGachaID = Helpers::ValueOr(record.Data, "event_gacha", std::string());
    m_gachaCost =
        Helpers::ValueOr(record.Data, "gacha_cost", BalancingSettings::Current().CostSettings.FurnitureGachaPrice);
    m_featuredCollection = Helpers::ValueOr(record.Data, "featured_collection_type", -1);
    m_eventName = Helpers::ValueOr(record.Data, "event_name", std::string());
}

void PhotoEvent::UnpackData(const Services::LimitedTimeEvent& record) {
    m_eventID = Helpers::ValueOr(record.Data, "event_balancing_id", std::string());
    m_eventData = BalancingManager::Get<EventBalancingData>().GetEventData(m_eventID);
}
