#include "lib/analytics/AnalyticsSession.h"

#include <cmath>

#include "engine/base/Crypto.h"
#include "engine/base/Json.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/analytics/LogID.h"

namespace Ombrel::Analytics {
namespace {

/// Stored times count 100 ns from the start of 1601, UTC; -1 is none.
const std::int64_t FILE_TIME_ORIGIN = DateTime(1601, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks();

Json WriteTime(const std::optional<DateTime>& time) {
    return Json::Object{{"value", time ? time->Ticks() - FILE_TIME_ORIGIN : std::int64_t{-1}}};
}

std::optional<DateTime> ReadTime(const Json& member) {
    const std::int64_t value = member["value"].LongOr(-1);
    if (value < 0) return std::nullopt;
    return DateTime(value + FILE_TIME_ORIGIN, DateTimeKind::Utc);
}

}  // namespace

AnalyticsSession::AnalyticsSession(IAnalyticsStorage* storage) : m_storage(storage) {
    RetrieveSessionStorage();
}

DateTime AnalyticsSession::Now() {
    return DateTime::UtcNow().WithKind(DateTimeKind::Utc);
}

void AnalyticsSession::RetrieveSessionStorage() {
    if (!m_storage) return;
    const std::optional<std::string> text = m_storage->GetString(STORAGE_KEY);
    if (!text || text->empty()) return;
    const Json record = Json::Parse(*text);
    const std::string sessionId = record["SessionId"].StringOr();
    if (sessionId.empty()) return;

    m_storedSessionId = sessionId;
    m_cohortDate = ReadTime(record["CohortDate"]);
    m_startTime = ReadTime(record["StartTime"]).value_or(Now());
    m_stopTime = ReadTime(record["StopTime"]);
    m_sessionId = sessionId;
    m_preStartTime = ReadTime(record["PreStartTime"]).value_or(Now());
    m_lastSessionPlayTime = record["SessionPlayDuration"].LongOr(0);
    m_lastLifetimePlayTime = record["LifetimePlayDuration"].LongOr(0);
    m_totalSessions = record["TotalSession"].IntOr(0);
    m_activeDays = record["ActiveDays"].IntOr(0);
    m_lastActiveDay = ReadTime(record["LastActiveDay"]);
}

void AnalyticsSession::Boot(std::optional<DateTime> overrideCohortDate) {
    m_ready = true;
    m_overrideCohortDate = overrideCohortDate;
    if (m_storedSessionId.empty()) {
        NewSession();
    } else {
        Resume();
    }
}

void AnalyticsSession::Resume() {
    if (!m_ready || !m_stopTime) return;
    const DateTime now = Now();
    if (*m_stopTime >= now) return;
    const double gap = std::round((now - *m_stopTime).TotalMilliseconds());
    if (gap > MAX_BREAK_MILLISECONDS) {
        StopSession();
        NewSession();
    } else {
        ResumeSessionInternal();
    }
}

void AnalyticsSession::Pause() {
    if (!m_ready) return;
    PauseSessionInternal();
    Save();
}

std::int64_t AnalyticsSession::SecondsThisSession() const {
    const auto elapsed = static_cast<std::int64_t>(std::nearbyint((Now() - m_preStartTime).TotalSeconds()));
    if (elapsed < 0) Log::Error(LogID::ANALYTICS, "Session elapsed time is: {0}", elapsed);
    return elapsed + m_lastSessionPlayTime;
}

void AnalyticsSession::NewSession() {
    const DateTime now = Now();
    m_stopTime.reset();
    m_startTime = now;
    m_preStartTime = now;
    m_sessionId = Crypto::NewUuid();
    m_lastSessionPlayTime = 0;
    ++m_totalSessions;
    if (!m_cohortDate) m_cohortDate = m_overrideCohortDate.value_or(now);
    UpdateActiveDay();
    m_hasColdBooted = true;
    OnSessionStateChange.Raise(State::Started);
}

void AnalyticsSession::PauseSessionInternal() {
    m_lastSessionPlayTime = SecondsThisSession();
    m_stopTime = Now();
    OnSessionStateChange.Raise(State::Paused);
}

void AnalyticsSession::StopSession() {
    m_stopTime = Now();
    m_lastLifetimePlayTime += m_lastSessionPlayTime;
    OnSessionStateChange.Raise(State::Stopped);
}

void AnalyticsSession::ResumeSessionInternal() {
    m_preStartTime = Now();
    UpdateActiveDay();
    Log::Info(LogID::ANALYTICS, "Session elapsed time is: {0}: Lifetime: {1}", m_lastSessionPlayTime,
              OverallPlayTime());
    OnSessionStateChange.Raise(State::Resumed);
}

void AnalyticsSession::UpdateActiveDay() {
    const DateTime today = Now().Date();
    if (!m_lastActiveDay || today > *m_lastActiveDay) {
        m_lastActiveDay = today;
        ++m_activeDays;
    }
}

void AnalyticsSession::Save() {
    if (!m_storage) return;
    const Json record = Json::Object{
        {"StartTime", WriteTime(m_startTime)},
        {"StopTime", WriteTime(m_stopTime)},
        {"PreStartTime", WriteTime(m_preStartTime)},
        {"LastActiveDay", WriteTime(m_lastActiveDay)},
        {"CohortDate", WriteTime(m_cohortDate)},
        {"SessionId", m_sessionId},
        {"SessionPlayDuration", m_lastSessionPlayTime},
        {"TotalSession", m_totalSessions},
        {"ActiveDays", m_activeDays},
        {"LifetimePlayDuration", m_lastLifetimePlayTime},
    };
    m_storedSessionId = m_sessionId;
    m_storage->SetString(STORAGE_KEY, record.Dump());
    m_storage->Flush();
}

void AnalyticsSession::AttachCommonSegmentationParams(AnalyticEvent& analyticEvent) {
    if (!m_ready) return;
    analyticEvent.Add("ov:PlayTime", OverallPlayTime());
    analyticEvent.Add("ov:Sessions", m_totalSessions);
    analyticEvent.Add("ov:ActiveDays", m_activeDays);
    if (m_cohortDate) analyticEvent.Add("ov:Cohort", m_cohortDate->ToString("yyyy-MM-dd HH:mm:ss.fff"));
}

}  // namespace Ombrel::Analytics
