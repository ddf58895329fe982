#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "lib/analytics/AnalyticEvent.h"

namespace Ombrel::Analytics {

class IAnalyticsStorage;

/// The player's play session. It starts at boot, pauses when the game loses focus and resumes when it comes back; a
/// break of more than a minute ends it and starts the next. It counts sessions and active days, measures play time,
/// and keeps all of that in the analytics storage so that it survives restarts. Times are UTC.
class AnalyticsSession : public ICommonSegmentationProvider {
public:
    enum class State { Started = 0, Paused = 1, Resumed = 2, Stopped = 3 };

    /// A stored time: 100 ns intervals since the start of 1601, UTC, or -1 for none.
    struct DateTimeSerializable {
        std::int64_t value = -1;

        static DateTimeSerializable From(const std::optional<DateTime>& time);
        std::optional<DateTime> Get() const;
    };

    /// The stored record, written as one JSON object with its members in this order.
    struct SessionStorage {
        DateTimeSerializable StartTime, StopTime, PreStartTime, LastActiveDay, CohortDate;
        /// Empty until a session has been saved.
        std::string SessionId;
        std::int64_t SessionPlayDuration = 0;
        std::int32_t TotalSession = 0;
        std::int32_t ActiveDays = 0;
        std::int64_t LifetimePlayDuration = 0;

        static SessionStorage Parse(std::string_view text);
        std::string Dump() const;
    };

    /// The key of the stored record.
    static constexpr std::string_view STORAGE_KEY = "analytics_session";
    /// The longest break that still continues a session.
    static constexpr double MAX_BREAK_MILLISECONDS = 60'000;

    /// Reads the stored record at once.
    explicit AnalyticsSession(IAnalyticsStorage* storage);

    /// Once start-up has finished: continues the stored session, or starts a new one. `overrideCohortDate` replaces
    /// the current time as the cohort date of a first session.
    void Boot(std::optional<DateTime> overrideCohortDate = std::nullopt);
    void Pause();
    void Resume();
    /// Reads the stored record again, after another copy of it has been written back.
    void RetrieveSessionStorage();

    void AttachCommonSegmentationParams(AnalyticEvent& analyticEvent) override;

    std::optional<DateTime> CohortDate() const { return m_cohortDate; }
    DateTime StartTime() const { return m_startTime; }
    std::optional<DateTime> StopTime() const { return m_stopTime; }
    DateTime PreStartTime() const { return m_preStartTime; }
    std::optional<DateTime> LastActiveDay() const { return m_lastActiveDay; }
    std::int32_t TotalSessions() const { return m_totalSessions; }
    std::int32_t ActiveDays() const { return m_activeDays; }
    const std::string& SessionId() const { return m_sessionId; }
    bool HasColdBooted() const { return m_hasColdBooted; }
    bool IsReady() const { return m_ready; }
    /// Paused by a loss of focus and not resumed since; the stored record then holds the session as it paused.
    bool IsPaused() const { return m_paused; }
    std::int64_t SecondsThisSession() const;
    std::int64_t OverallPlayTime() const { return m_lastLifetimePlayTime + SecondsThisSession(); }

    Event<State> OnSessionStateChange;

private:
    static DateTime Now();

    void NewSession();
    void PauseSessionInternal();
    void StopSession();
    void ResumeSessionInternal();
    void UpdateActiveDay();
    void Save();

    IAnalyticsStorage* m_storage;
    /// The record as last read or written; without a session id nothing has been stored yet.
    SessionStorage m_sessionStorage;

    std::optional<DateTime> m_cohortDate;
    DateTime m_startTime;
    std::optional<DateTime> m_stopTime;
    DateTime m_preStartTime;
    std::optional<DateTime> m_lastActiveDay;
    std::int32_t m_totalSessions = 0;
    std::int32_t m_activeDays = 0;
    std::string m_sessionId;
    bool m_hasColdBooted = false;
    bool m_ready = false;
    bool m_paused = false;
    std::int64_t m_lastSessionPlayTime = 0;
    std::int64_t m_lastLifetimePlayTime = 0;
    std::optional<DateTime> m_overrideCohortDate;
};

}  // namespace Ombrel::Analytics
