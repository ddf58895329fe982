#pragma once

#include <map>
#include <set>

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/backend/services/leaderboards/LeaderboardResults.h"

namespace Ombrel::Solvane::Services {

/// Fetches limited-time events and keeps them, in the save too, until they are purged.
class LimitedTimeEventService : public OnlineService {
public:
    using EventList = std::vector<std::shared_ptr<LimitedTimeEvent>>;
    /// None when a request failed.
    using EventsTask = Task<std::optional<EventList>>;

    struct RankedRewardResult {
        std::int64_t Score = 0;
        std::int64_t Rank = 0;
        std::optional<std::int16_t> Partition;
        std::optional<std::string> ScoreMetaData;
        /// None when the reply was incomplete, and then only `RequestResult` is set.
        std::optional<Services::Reward> Reward;
        std::optional<ResponseStatus> RequestResult;
    };

    std::string_view ServiceURLName() const override { return "event"; }
    std::string_view ServiceVersionString() const override { return "v1"; }
    void Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
               IOnlineServiceManager& serviceManager) override;

    const std::map<int, std::shared_ptr<LimitedTimeEvent>>& CurrentEvents() const { return m_events; }

    /// Refreshes the events that the inbox's messages point to.
    EventsTask RefreshInboxEvents(bool force);
    /// Without `force`, an event that is already held is fetched only if its hash has changed.
    EventsTask RefreshEvents(std::vector<int> eventIds, bool force);

    /// These need no session. They update the events that are held, and add none.
    EventsTask GetCurrentEventsUnAuthed();
    EventsTask GetUpcomingEventsUnAuthed();
    /// Seconds since 1970; a bound below 1 is left open.
    EventsTask GetPastEventsUnAuthed(std::int64_t startTime, std::int64_t endTime);

    /// These give none, and send nothing, when nobody is signed in.
    Task<std::optional<LeaderboardSubmitResult>> SubmitScoreForEvent(std::shared_ptr<const LimitedTimeEvent> event,
                                                                     std::int64_t score, std::string scoreMetaData);
    Task<std::optional<RankedRewardResult>> GetRankedRewardData(std::shared_ptr<const LimitedTimeEvent> event);

    /// False, with nothing purged, while the server's time is not reliable.
    bool PurgeAllExpiredEvents(int withDaysGrace, const std::set<int>& excluded = {});
    void PurgeEvents(const std::vector<int>& eventIds);

private:
    EventsTask DoCacheValidationCheck(std::vector<int> cachedHashesToCheck, std::vector<int> uncachedEventIds);
    EventsTask DoActualEventRefresh(std::vector<int> eventIds, std::vector<int> additionalEventsToReturn);
    EventsTask GetEventsUnAuthed(std::string subPart, Json::Object arguments);
    void AppendCached(EventList& events, const std::vector<int>& eventIds) const;
    void LoadEventsFromDisc();
    void StoreEventsOnDisc() const;

    std::map<int, std::shared_ptr<LimitedTimeEvent>> m_events;
};

}  // namespace Ombrel::Solvane::Services
