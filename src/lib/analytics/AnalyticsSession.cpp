/*
 * Tracks one play session through start, pause, resume and stop, and keeps it as a JSON record.
 * The constructor loads the record into the members; Boot must come next, since Pause, Resume and
 * the common event values do nothing before it. Play time lies in three parts: the seconds since
 * m_preStartTime, those banked in m_lastSessionPlayTime by a pause, and those of ended sessions in
 * m_lastLifetimePlayTime. Each transition sets its fields first and raises OnSessionStateChange
 * last, and Pause is the one place that saves.
 */
#include "lib/analytics/AnalyticsSession.h"

#include <cmath>

#include "engine/base/Crypto.h"
#include "engine/base/Json.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/analytics/LogID.h"

namespace Ombrel::Analytics {
namespace {

// Stored times count from here rather than from the origin of DateTime: one second after the start
// of 1601 is stored as 10,000,000.
const std::int64_t FILE_TIME_ORIGIN = DateTime(1601, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks();

Json WriteTime(AnalyticsSession::DateTimeSerializable time) {
    return Json::Object{{"value", time.value}};
}

AnalyticsSession::DateTimeSerializable ReadTime(const Json& member) {
    return {.value = member["value"].LongOr(-1)};
}

}  // namespace

AnalyticsSession::DateTimeSerializable AnalyticsSession::DateTimeSerializable::From(
    const std::optional<DateTime>& time) {
    return {.value = time ? time->Ticks() - FILE_TIME_ORIGIN : std::int64_t{-1}};
}

std::optional<DateTime> AnalyticsSession::DateTimeSerializable::Get() const {
    if (value < 0) return std::nullopt;
    return DateTime(value + FILE_TIME_ORIGIN, DateTimeKind::Utc);
}

AnalyticsSession::SessionStorage AnalyticsSession::SessionStorage::Parse(std::string_view text) {
    const Json record = Json::Parse(text);
    return {
        .StartTime = ReadTime(record["StartTime"]),
        .StopTime = ReadTime(record["StopTime"]),
        .PreStartTime = ReadTime(record["PreStartTime"]),
        .LastActiveDay = ReadTime(record["LastActiveDay"]),
        .CohortDate = ReadTime(record["CohortDate"]),
        .SessionId = record["SessionId"].StringOr(),
        .SessionPlayDuration = record["SessionPlayDuration"].LongOr(0),
        .TotalSession = record["TotalSession"].IntOr(0),
        .ActiveDays = record["ActiveDays"].IntOr(0),
        .LifetimePlayDuration = record["LifetimePlayDuration"].LongOr(0),
    };
}

std::string AnalyticsSession::SessionStorage::Dump() const {
    const Json record = Json::Object{
        {"StartTime", WriteTime(StartTime)},
        {"StopTime", WriteTime(StopTime)},
        {"PreStartTime", WriteTime(PreStartTime)},
        {"LastActiveDay", WriteTime(LastActiveDay)},
        {"CohortDate", WriteTime(CohortDate)},
        {"SessionId", SessionId},
        {"SessionPlayDuration", SessionPlayDuration},
        {"TotalSession", TotalSession},
        {"ActiveDays", ActiveDays},
        {"LifetimePlayDuration", LifetimePlayDuration},
    };
    return record.Dump();
}

AnalyticsSession::AnalyticsSession(IAnalyticsStorage* storage) : m_storage(storage) {
    RetrieveSessionStorage();
}

DateTime AnalyticsSession::Now() {
    return DateTime::UtcNow().WithKind(DateTimeKind::Utc);
}

void AnalyticsSession::RetrieveSessionStorage() {
    if (!m_storage) return;
    const std::optional<std::string> text = m_storage->GetString(STORAGE_KEY);
    if (text && !text->empty()) m_sessionStorage = SessionStorage::Parse(*text);
    const SessionStorage& record = m_sessionStorage;
    // Without a session id there is nothing to restore: the members keep their values, and Boot
    // makes the same test to start a first session.
    if (record.SessionId.empty()) return;

    m_cohortDate = record.CohortDate.Get();
    m_startTime = record.StartTime.Get().value_or(Now());
    m_stopTime = record.StopTime.Get();
    m_sessionId = record.SessionId;
    m_preStartTime = record.PreStartTime.Get().value_or(Now());
    m_lastSessionPlayTime = record.SessionPlayDuration;
    m_lastLifetimePlayTime = record.LifetimePlayDuration;
    m_totalSessions = record.TotalSession;
    m_activeDays = record.ActiveDays;
    m_lastActiveDay = record.LastActiveDay.Get();
}

void AnalyticsSession::Boot(std::optional<DateTime> overrideCohortDate) {
    // Must be set before Resume, which returns at once while it is false.
    m_ready = true;
    m_overrideCohortDate = overrideCohortDate;
    if (m_sessionStorage.SessionId.empty()) {
        NewSession();
    } else {
        // The break test applies here too: a stop time 45 seconds ago continues the session, one
        // two minutes ago starts another.
        Resume();
    }
}

void AnalyticsSession::Resume() {
    if (!m_ready || !m_stopTime) return;
    const DateTime now = Now();
    // A pause and a resume at one moment are a break of nothing: the play goes on from now, not from before the pause.
    const double gap = std::round((now - *m_stopTime).TotalMilliseconds());
    // A stop time ahead of now means the clock was set back: the break cannot be measured, and going on would count
    // play time from a start in the future, below zero. The stored session ends and the next one starts.
    if (gap < 0 || gap > MAX_BREAK_MILLISECONDS) {
        StopSession();
        NewSession();
    } else {
        ResumeSessionInternal();
    }
}

void AnalyticsSession::Pause() {
    if (!m_ready) return;
    // Banking the seconds comes first, because Save writes m_lastSessionPlayTime and m_stopTime as
    // they stand.
    PauseSessionInternal();
    Save();
}

// Adds the stretch since m_preStartTime to the banked seconds: 30 banked by a pause and 12 since
// the resume give 42. By default nearbyint rounds a half to the even number, so 2.5 seconds count
// as 2.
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
    // The cohort date is fixed once, by the first session that finds none; later sessions keep it,
    // and an override passed to Boot then has no effect.
    if (!m_cohortDate) m_cohortDate = m_overrideCohortDate.value_or(now);
    UpdateActiveDay();
    m_hasColdBooted = true;
    m_paused = false;
    OnSessionStateChange.Raise(State::Started);
}

void AnalyticsSession::PauseSessionInternal() {
    m_lastSessionPlayTime = SecondsThisSession();
    m_stopTime = Now();
    m_paused = true;
    OnSessionStateChange.Raise(State::Paused);
}

void AnalyticsSession::StopSession() {
    m_stopTime = Now();
    // Moves the banked seconds into the lifetime total. NewSession follows and zeroes the
    // session's count, or the next stop would add the same seconds again.
    m_lastLifetimePlayTime += m_lastSessionPlayTime;
    OnSessionStateChange.Raise(State::Stopped);
}

void AnalyticsSession::ResumeSessionInternal() {
    // Starting a new stretch here keeps the break out of the play time. It must come before
    // OverallPlayTime below, which measures from this moment.
    m_preStartTime = Now();
    m_paused = false;
    UpdateActiveDay();
    Log::Info(LogID::ANALYTICS, "Session elapsed time is: {0}: Lifetime: {1}", m_lastSessionPlayTime,
              OverallPlayTime());
    OnSessionStateChange.Raise(State::Resumed);
}

void AnalyticsSession::UpdateActiveDay() {
    const DateTime today = Now().Date();
    // Days are compared as UTC dates, so play at 23:50 and again at 00:10 counts two. A clock set
    // back gives an earlier date and adds nothing.
    if (!m_lastActiveDay || today > *m_lastActiveDay) {
        m_lastActiveDay = today;
        ++m_activeDays;
    }
}

void AnalyticsSession::Save() {
    if (!m_storage) return;
    m_sessionStorage = {
        .StartTime = DateTimeSerializable::From(m_startTime),
        .StopTime = DateTimeSerializable::From(m_stopTime),
        .PreStartTime = DateTimeSerializable::From(m_preStartTime),
        .LastActiveDay = DateTimeSerializable::From(m_lastActiveDay),
        .CohortDate = DateTimeSerializable::From(m_cohortDate),
        .SessionId = m_sessionId,
        .SessionPlayDuration = m_lastSessionPlayTime,
        .TotalSession = m_totalSessions,
        .ActiveDays = m_activeDays,
        .LifetimePlayDuration = m_lastLifetimePlayTime,
    };
    m_storage->SetString(STORAGE_KEY, m_sessionStorage.Dump());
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
