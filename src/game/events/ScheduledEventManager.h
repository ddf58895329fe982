#pragma once

#include <map>

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/events/LeaderboardRecords.h"
#include "game/events/Trends.h"
#include "game/model/IEventSchedule.h"
#include "game/model/IRunningEvents.h"
#include "game/model/ScheduledEvents.h"

namespace Ombrel::Solvane::Services {
class LimitedTimeEventService;
class MessagingService;
}  // namespace Ombrel::Solvane::Services

/// The client's schedule of live events. It asks the back end for the player's messages and for the events that they
/// name, keeps one object for each event that it has seen, and follows the current leaderboard: its reward tiers and
/// entries, whether the player entered it, and the claim of its reward once it has ended.
class ScheduledEventManager : public Component, public IEventSchedule, public IRunningEvents {
public:
    enum class EventType { Invalid, Trend, PhotoEvent, SagaMap, ThemedEvent, LeaderboardEvent };
    enum class ScheduledEventManagerState { NotStarted, Updating, Complete };

    /// The least time between two refreshes that are not forced.
    static constexpr double REFRESH_INTERVAL = 1200.0;
    /// After a failed refresh of the messages.
    static constexpr float RETRY_DELAY = 120.0f;
    static constexpr std::string_view EVENT_TYPE = "event_type_id";

    static void Describe(Type<ScheduledEventManager>& type);

    /// Unless one runs; without `force`, only once the interval has passed since the last one started.
    void RefreshLiveEvents(bool force);
    /// Chooses the current leaderboard again, and with `requestNewData` fetches its tiers and entries.
    void RefreshLeaderboardEvent(bool requestNewData);
    /// The player entered a photo in this leaderboard.
    void MarkLeaderboardAsSubmitted(int id);
    /// Recomputes `CollectableLeaderboardID`.
    void ShouldCollect();
    /// Unless a claim runs.
    void ClaimLeaderboardReward() override;

    const LeaderboardEntry* GetLeaderboardEntryAtRank(int rank) const;
    /// Null when no trend has the id.
    std::shared_ptr<Trend> GetTrend(int id) const;
    /// Every trend of these records that has not ended, in sort order, refreshing the schedule when the first ends.
    /// Nothing calls it: trends are not scheduled in this game, so `Trends` stays empty.
    void GetTrendsFromEvents(const std::vector<std::shared_ptr<const Ombrel::Solvane::Services::LimitedTimeEvent>>&);
    /// Each trend of the id ends 30 seconds from now.
    void ExpireEventLocally(int id);
    /// Asks the back end for the events that have ended and keeps, in `CompleteLeaderboardEvents`, the leaderboards
    /// that the player entered and has not claimed. False when the back end could not be asked. Nothing calls it: the
    /// leaderboard that waits is found from the player's last entry alone, and each new choice of the current
    /// leaderboard empties the list again.
    Task<bool> GetPastEvents();
    const LeaderboardEntry* GetLeaderboardForID(int id) const;

    ScheduledEventManagerState State() const { return m_state; }
    const std::vector<std::shared_ptr<::PhotoEvent>>& PhotoEvents() const { return m_photoEvents; }
    const std::vector<std::shared_ptr<Trend>>& Trends() const { return m_trends; }
    const std::vector<std::shared_ptr<LeaderboardEvent>>& LeaderboardEvents() const { return m_leaderboardEvents; }
    const std::vector<std::shared_ptr<LeaderboardEvent>>& CompleteLeaderboardEvents() const {
        return m_completeLeaderboardEvents;
    }
    /// The back end's service of live events; null before boot has ended.
    Ombrel::Solvane::Services::LimitedTimeEventService* EventService() const { return m_eventService; }
    const std::vector<LeaderboardRewardTier>& LeaderboardRewards() const { return m_leaderboardRewards; }
    const std::vector<LeaderboardEntry>& LeaderboardEntries() const { return m_leaderboardEntries; }
    /// Seconds since start-up at which the last refresh began; negative before the first.
    double LastRefreshStart() const { return m_lastRefreshStart; }

    /// Each is null while there is none. The themed event stays once it has been seen.
    std::shared_ptr<::ThemedEvent> ThemedEvent;
    std::shared_ptr<SagaMapEvent> SagaMap;
    std::optional<std::string> MapEventID() const override;
    bool CompetitionRuns() const override;
    std::shared_ptr<LeaderboardEvent> CurrentLeaderboard;
    /// Above 0 while that leaderboard's reward waits.
    int CollectableLeaderboardID = -1;

    std::shared_ptr<const ::ThemedEvent> Season() const override { return ThemedEvent; }
    std::shared_ptr<const SagaMapEvent> MapEvent() const override { return SagaMap; }
    bool LeaderboardRewardWaits() const override { return CollectableLeaderboardID > 0; }
    Event<>& EventsUpdatedEvent() override { return OnEventsUpdated; }

    /// After a rebuild that saw a photo, chapter or themed event.
    Event<> OnEventsUpdated;
    /// The previous and the new chapter id; either may be empty.
    Event<std::string, std::string> OnSagaMapEventChanged;
    Event<std::string, std::string>& MapEventChangedEvent() override { return OnSagaMapEventChanged; }

    /// The refresh itself, to wait for: it runs even when one was started lately or still runs.
    Routine _RefreshLiveEvents() { return RunRefresh(); }
    /// The back end's event records, by id; none before the managers are found.
    const std::map<int, std::shared_ptr<Ombrel::Solvane::Services::LimitedTimeEvent>>* EventRecords() const;

    /// Rebuilds the events from records, in their order; the refresh does this with the back end's events.
    void GetEventsFromEvents(const std::vector<std::shared_ptr<const Ombrel::Solvane::Services::LimitedTimeEvent>>&);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;
    void OnBootFinished();
    void CacheManagers();

    Routine RunRefresh();
    Routine RefreshInSeconds(float seconds);
    Routine LeaderboardExpiry();
    Routine FetchLeaderboard();
    Routine ClaimRoutine();
    void OnLeaderboardRewards(const Json::Object& payload);

    ScheduledEventManagerState m_state = ScheduledEventManagerState::NotStarted;
    Ombrel::Solvane::Services::LimitedTimeEventService* m_eventService = nullptr;
    Ombrel::Solvane::Services::MessagingService* m_messaging = nullptr;
    std::vector<std::shared_ptr<::PhotoEvent>> m_photoEvents;
    std::vector<std::shared_ptr<Trend>> m_trends;
    std::vector<std::shared_ptr<LeaderboardEvent>> m_leaderboardEvents;
    std::vector<std::shared_ptr<LeaderboardEvent>> m_completeLeaderboardEvents;
    int m_requestedTiersID = -1;
    std::vector<LeaderboardRewardTier> m_leaderboardRewards;
    std::vector<LeaderboardEntry> m_leaderboardEntries;
    std::map<int, std::size_t> m_entriesByRank;
    double m_lastRefreshStart = -REFRESH_INTERVAL;
    bool m_bootFinished = false;
    bool m_refreshRunning = false;
    bool m_fetchRunning = false;
    RoutineHandle m_expiry;
    RoutineHandle m_claim;
    RoutineHandle m_trendRefresh;
};
