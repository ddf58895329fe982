/*
 * Keeps the game's live events in step with the server and runs the leaderboard's life from fetch
 * to claimed reward. A refresh first fetches messages, then the event records, sorts the records
 * into events by type and picks the current leaderboard. Timers start the next step when a
 * leaderboard or a trend ends. What was submitted and claimed is kept in the player profile, so a
 * reward can still be offered after a restart. The services must be cached before a refresh can
 * get anywhere, which happens once booting has finished.
 */
#include "game/events/ScheduledEventManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "game/app/BootEvents.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/views/AGameView.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/requests/RequestErrorHandler.h"
#include "game/gameserver/services/EventServices.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/rewards/RewardManager.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/Helpers.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/services/events/LimitedTimeEventService.h"
#include "lib/backend/services/inbox/MessagingService.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(ScheduledEventManager)

using namespace Ombrel::Solvane;
using Services::LimitedTimeEvent;
using Services::TimeService;
using VOSK::Online::MessageDispatcher;

namespace {

// The profile holds the last submitted id under this key and two flags per leaderboard, such as
// "leaderboard:submitted:7". Changing any of these strings would cut players off from what they
// have already stored.
constexpr std::string_view LastSubmittedKey = "leaderboard:last_submitted";

std::string SubmittedKey(int id) {
    return Format("leaderboard:submitted:{0}", id);
}

std::string ClaimedKey(int id) {
    return Format("leaderboard:claimed:{0}", id);
}

// None while the game server's services are not there, as before the first login.
VOSK::Online::VOSKLeaderboardService* Leaderboards() {
    const auto& services = GameContext::Instance()->VOSKServiceManager;
    return services ? services->GetService<VOSK::Online::VOSKLeaderboardService>() : nullptr;
}

void RefreshHud() {
    const auto flow = FlowManager::Instance();
    // Without a flow, or when the current view is not an AGameView, the cast gives null and
    // nothing happens.
    if (auto* view = flow ? dynamic_cast<AGameView*>(flow->CurrentView().Get()) : nullptr) view->RefreshNavigation();
}

// An event already known keeps its object, so whoever holds it sees the update. A new one is
// appended blank and does not carry the id yet: the caller must fill it from the record at once,
// or the next search for that id would miss it.
template <class Kind>
std::shared_ptr<Kind> FindOrAppend(std::vector<std::shared_ptr<Kind>>& events, int id) {
    const auto found = std::ranges::find(events, id, [](const auto& event) { return event->ID(); });
    return found != events.end() ? *found : events.emplace_back(std::make_shared<Kind>());
}

}  // namespace

void ScheduledEventManager::Describe(Type<ScheduledEventManager>&) {}

std::optional<std::string> ScheduledEventManager::MapEventID() const {
    return SagaMap ? std::optional(SagaMap->EventID()) : std::nullopt;
}

bool ScheduledEventManager::CompetitionRuns() const {
    return CurrentLeaderboard || std::ranges::any_of(m_photoEvents, [](const auto& event) { return event->Active(); });
}

void ScheduledEventManager::OnCreate() {
    GameContext::Instance()->ScheduledEventManager = this;
    MessageDispatcher::Instance()->AddMessageHandler("leaderboard_rewards", this,
                                                     &ScheduledEventManager::OnLeaderboardRewards);
    BootEvents::OnBootFinished().Subscribe(this, &ScheduledEventManager::OnBootFinished);
    // Logging in again is not forced, so it still respects the refresh interval.
    VOSK::Online::RequestErrorHandler::OnLoggedInAgain().Subscribe(this, [this] { RefreshLiveEvents(false); });
}

void ScheduledEventManager::OnDestroy() {
    MessageDispatcher::Instance()->RemoveMessageHandler("leaderboard_rewards");
}

void ScheduledEventManager::OnBootFinished() {
    // The services come first because the refresh uses them. The flag is what lets OnFocus
    // refresh; focus gained earlier is ignored.
    CacheManagers();
    RefreshLiveEvents(true);
    m_bootFinished = true;
}

void ScheduledEventManager::OnFocus(bool focused) {
    if (focused && m_bootFinished) RefreshLiveEvents(false);
}

void ScheduledEventManager::CacheManagers() {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    if (!online || !online->SolvaneManager()) return;
    SolvaneManager* root = online->SolvaneManager().Get();
    // The event service is added when it is missing, whereas the messaging service is only looked
    // up. When the early return is taken, both pointers stay as they were, and RunRefresh tries
    // again.
    m_eventService = root->GetOrAddService<Services::LimitedTimeEventService>();
    m_messaging = root->GetService<Services::MessagingService>();
}

void ScheduledEventManager::RefreshLiveEvents(bool force) {
    // Not even a forced refresh starts while another one has its flag up; force skips only the
    // interval. That is counted from the start of the last refresh, not from its end.
    if (m_refreshRunning) return;
    if (!force && Clock::RealSeconds() - m_lastRefreshStart < REFRESH_INTERVAL) return;
    // Raised before the routine starts, so that a second call cannot slip in between.
    m_refreshRunning = true;
    StartRoutine(RunRefresh());
}

const std::map<int, std::shared_ptr<LimitedTimeEvent>>* ScheduledEventManager::EventRecords() const {
    return m_eventService ? &m_eventService->CurrentEvents() : nullptr;
}

Routine ScheduledEventManager::RunRefresh() {
    if (!m_eventService || !m_messaging) {
        Log::Warning(LogID::SCHEDULED_EVENTS,
                     "_RefreshLiveEvents was called, but the managers were not cashed, this is not good!");
        CacheManagers();
    }
    m_state = ScheduledEventManagerState::Updating;
    m_lastRefreshStart = Clock::RealSeconds();
    if (auto* time = CoreObjectManager::GetService<TimeService>()) time->Synchronise(false);

    // A missing messaging service counts as a failed request and takes the retry path too.
    const bool refreshed = m_messaging && co_await m_messaging->RefreshMessages({}, "android");
    // Lowered on success and failure alike. RefreshLiveEvents and RefreshInSeconds both give up
    // while it is set, so leaving it up would block every later refresh.
    m_refreshRunning = false;
    if (!refreshed) {
        StartRoutine(RefreshInSeconds(RETRY_DELAY));
        co_return;
    }

    const auto events = co_await m_eventService->RefreshInboxEvents(true);
    if (!events) {
        Log::Info(LogID::SCHEDULED_EVENTS, "RefreshInboxEvents Failed");
        co_return;
    }
    Log::Info(LogID::SCHEDULED_EVENTS, "RefreshInboxEvents Success");
    // Purged before the records are copied, so that GetEventsFromEvents gets only what is left.
    m_eventService->PurgeAllExpiredEvents(0);
    m_state = ScheduledEventManagerState::Complete;

    std::vector<std::shared_ptr<const LimitedTimeEvent>> current;
    for (const auto& [id, event] : m_eventService->CurrentEvents()) current.push_back(event);
    GetEventsFromEvents(current);
    // Has to follow GetEventsFromEvents, which settles CurrentLeaderboard: a leaderboard that
    // still runs must not be offered for collection.
    ShouldCollect();
}

Routine ScheduledEventManager::RefreshInSeconds(float seconds) {
    Log::Info(LogID::SCHEDULED_EVENTS, "Refresh live events scheduled for {0} seconds", seconds);
    co_await WaitSeconds(seconds);
    Log::Info(LogID::SCHEDULED_EVENTS, "Timer Expired, starting refresh");
    // Looked at after the wait, since another refresh may have begun meanwhile; this one is then
    // dropped, not queued. The refresh interval is not checked here, so a retry or an ended trend
    // gets its refresh regardless.
    if (m_refreshRunning) co_return;
    m_refreshRunning = true;
    StartRoutine(RunRefresh());
}

// Takes the full set of current records, not a part of it: a chapter that is not among them is
// taken as over and cleared at the end. A record without data is skipped and does not stop the
// rest.
void ScheduledEventManager::GetEventsFromEvents(const std::vector<std::shared_ptr<const LimitedTimeEvent>>& records) {
    bool changed = false;
    bool sawChapter = false;
    for (const auto& record : records) {
        if (record->Data.Empty()) {
            Log::Error(LogID::SCHEDULED_EVENTS, "ID {0}: Event data is null or empty, bypassing", record->ID);
            continue;
        }
        switch (static_cast<EventType>(Helpers::ValueOr(record->Data, EVENT_TYPE, 0))) {
            case EventType::PhotoEvent:
                FindOrAppend(m_photoEvents, record->ID)->UpdateFromLTE(*record);
                changed = true;
                break;
            case EventType::SagaMap: {
                // Going from chapter A to B raises the event with "A" and "B". If B's chapter data
                // is not found, it is raised with "A" and an empty id, and SagaMap is dropped. The
                // same chapter again raises nothing.
                const std::string previous = SagaMap && SagaMap->ChapterData() ? SagaMap->EventID() : "";
                if (!SagaMap) SagaMap = std::make_shared<SagaMapEvent>();
                SagaMap->UpdateFromLTE(*record);
                std::string next = SagaMap->EventID();
                if (!SagaMap->ChapterData()) {
                    Log::Error(LogID::SCHEDULED_EVENTS, "ID {0}: Chapter[{1}] could not be found, ignoring event",
                               record->ID, SagaMap->EventID());
                    SagaMap = nullptr;
                    next.clear();
                }
                if (previous != next) OnSagaMapEventChanged.Raise(previous, next);
                sawChapter = changed = true;
                break;
            }
            case EventType::ThemedEvent:
                // The leading colons are needed because the member of the same name hides the type
                // inside this class. There is one themed event, so with several records the last
                // one wins.
                if (!ThemedEvent) ThemedEvent = std::make_shared<::ThemedEvent>();
                ThemedEvent->UpdateFromLTE(*record);
                changed = true;
                break;
            case EventType::LeaderboardEvent:
                // Does not count as a change, so leaderboards alone do not raise OnEventsUpdated;
                // they are dealt with by RefreshLeaderboardEvent below.
                FindOrAppend(m_leaderboardEvents, record->ID)->UpdateFromLTE(*record);
                break;
            default: break;
        }
    }
    if (!sawChapter && SagaMap) {
        // The id is read before SagaMap is dropped, because listeners are told which chapter
        // ended.
        const std::string previous = SagaMap->EventID();
        SagaMap = nullptr;
        OnSagaMapEventChanged.Raise(previous, "");
    }
    if (changed) OnEventsUpdated.Raise();
    // Runs even when no record came, so that a leaderboard which has ended stops being current.
    RefreshLeaderboardEvent(true);
}

// Chooses the current leaderboard anew among those started and not complete; with 900 and 300
// seconds left, the one with 300 wins. Entries and tiers are asked for only when requestNewData is
// set, which the expiry timer leaves out.
void ScheduledEventManager::RefreshLeaderboardEvent(bool requestNewData) {
    CurrentLeaderboard = nullptr;
    // GetPastEvents fills this list, so its results last only until the next call of this method.
    m_completeLeaderboardEvents.clear();
    for (const auto& leaderboard : m_leaderboardEvents) {
        if (!leaderboard->Started() || leaderboard->Complete()) continue;
        if (!CurrentLeaderboard ||
            leaderboard->EndTime()->RemainingSeconds() < CurrentLeaderboard->EndTime()->RemainingSeconds()) {
            CurrentLeaderboard = leaderboard;
        }
    }
    if (CurrentLeaderboard && requestNewData) StartRoutine(FetchLeaderboard());
    // The old timer belongs to the earlier choice. Stopping it first keeps a single expiry timer
    // alive.
    if (m_expiry) StopRoutine(m_expiry);
    m_expiry = CurrentLeaderboard ? StartRoutine(LeaderboardExpiry()) : nullptr;
}

Routine ScheduledEventManager::LeaderboardExpiry() {
    // Its own reference keeps the leaderboard alive through the wait, whatever becomes current
    // meanwhile.
    const auto leaderboard = CurrentLeaderboard;
    if (!leaderboard || leaderboard->Complete()) co_return;
    // Its own chance, so that the game's draws stay as they would be without leaderboards.
    Random jitter(static_cast<std::uint64_t>(leaderboard->ID()) ^ static_cast<std::uint64_t>(Clock::UtcTicks()));
    // With 120 seconds left it wakes after 120.01 to 121 seconds. The lower bound above zero puts
    // the wake-up behind the end, so that the leaderboard is no longer chosen.
    co_await WaitSeconds(static_cast<float>(leaderboard->EndTime()->RemainingSeconds()) + jitter.Range(0.01f, 1.0f));
    // Cleared before the call below, which would otherwise stop the very routine it is running in.
    m_expiry = nullptr;
    RefreshLeaderboardEvent(false);
    ShouldCollect();
    RefreshHud();
}

Routine ScheduledEventManager::FetchLeaderboard() {
    // The exchange tests and raises the flag in one step; a second fetch leaves at once and is not
    // made up for later.
    if (std::exchange(m_fetchRunning, true)) co_return;
    auto* leaderboards = Leaderboards();
    // Read once, because CurrentLeaderboard can change during the waits below. Without a
    // leaderboard it is -1, which skips both requests.
    const int id = CurrentLeaderboard ? CurrentLeaderboard->ID() : -1;
    // A tier request that failed is asked again by the next fetch.
    if (leaderboards && id > 0 && id != m_requestedTiersID) {
        // The result tells only whether the request worked; the tiers themselves are stored by
        // OnLeaderboardRewards.
        if (co_await leaderboards->GetLeaderboardRewards(std::to_string(id))) m_requestedTiersID = id;
    }
    if (leaderboards && id > 0) {
        const auto results = co_await leaderboards->GetLeaderboardEntries(id);
        if (results.Entries) {
            // Cleared only once new entries are there, so a failed request leaves the old ranking
            // in place.
            m_leaderboardEntries.clear();
            m_entriesByRank.clear();
            for (const Json& element : *results.Entries) {
                m_leaderboardEntries.emplace_back(element);
                // Stores the position and not a pointer, since the vector may move its entries as
                // it grows.
                m_entriesByRank.emplace(m_leaderboardEntries.back().Rank, m_leaderboardEntries.size() - 1);
            }
        }
    }
    m_fetchRunning = false;
}

// Called through the handler registered in OnCreate. Each message replaces all tiers, so it must
// carry the whole set.
void ScheduledEventManager::OnLeaderboardRewards(const Json::Object& payload) {
    m_leaderboardRewards.clear();
    for (const Json& element : payload["rewards"].Elements()) m_leaderboardRewards.emplace_back(element);
}

// Both keys are needed: ShouldCollect starts from the last id, while GetPastEvents checks the flag
// of each past leaderboard.
void ScheduledEventManager::MarkLeaderboardAsSubmitted(int id) {
    const std::string key = SubmittedKey(id);
    Log::Info(LogID::SCHEDULED_EVENTS, "writing key to playerprofile: {0}", key);
    PlayerProfile::SetInt(LastSubmittedKey, id);
    PlayerProfile::SetBool(key, true);
    PlayerProfile::Save();
}

// Offers the reward of the last leaderboard submitted to, once that is no longer current, and only
// if it is not claimed. With 7 submitted and 8 current, CollectableLeaderboardID becomes 7; while
// 7 is current it is -1. In the other cases the value stays as it is.
void ScheduledEventManager::ShouldCollect() {
    const int last = PlayerProfile::GetInt(LastSubmittedKey, -1);
    if (last < 1) return;
    if (CurrentLeaderboard && CurrentLeaderboard->ID() == last) {
        CollectableLeaderboardID = -1;
        return;
    }
    if (PlayerProfile::GetBool(SubmittedKey(last)) && !PlayerProfile::GetBool(ClaimedKey(last))) {
        CollectableLeaderboardID = last;
    }
}

void ScheduledEventManager::ClaimLeaderboardReward() {
    // Set until ClaimRoutine has finished, reward display included, so repeated calls in that time
    // do nothing.
    if (m_claim) return;
    m_claim = StartRoutine(ClaimRoutine());
}

// Only a claim that the server accepted is remembered; it answers a repeated claim with success and no reward.
Routine ScheduledEventManager::ClaimRoutine() {
    // Kept aside because the member is reset to -1 below and could change during the request.
    const int id = CollectableLeaderboardID;
    // Declared outside the block, as the reward is shown from it after the input scope has ended.
    VOSK::Online::VOSKLeaderboardService::LeaderboardClaimResults result;
    {
        const EnableInputScope blocked(false, "ClaimLeaderboardRewardRoutine", true, 0.2f);
        if (auto* leaderboards = Leaderboards()) {
            result = co_await leaderboards->ClaimLeaderboardsRewards(std::to_string(id));
        }
        if (result.Success) {
            // Must come before ShouldCollect below, which would otherwise offer the same id again.
            // Without success neither value changes, so the reward can be claimed another time.
            PlayerProfile::SetBool(ClaimedKey(id), true);
            CollectableLeaderboardID = -1;
        }
        RefreshLeaderboardEvent(true);
        PlayerProfile::Save();
        ShouldCollect();
        RefreshHud();
    }
    if (result.Success && result.ReceivedReward) {
        co_await RewardManager::WaitForRewardFlow(*result.ReceivedReward, 0, std::nullopt, "", result.Rank);
    }
    m_claim = nullptr;
}

// The pointer leads into m_leaderboardEntries and is good only until the next fetch replaces them,
// so it must not be kept.
const LeaderboardEntry* ScheduledEventManager::GetLeaderboardEntryAtRank(int rank) const {
    const auto found = m_entriesByRank.find(rank);
    return found == m_entriesByRank.end() ? nullptr : &m_leaderboardEntries[found->second];
}

std::shared_ptr<Trend> ScheduledEventManager::GetTrend(int id) const {
    const auto found = std::ranges::find(m_trends, id, [](const auto& trend) { return trend->ID; });
    return found == m_trends.end() ? nullptr : *found;
}

// Updates or adds a trend for each record of that type, then plans a refresh for the moment the
// first of them ends: with 3600 and 900 seconds left, in 900 seconds.
void ScheduledEventManager::GetTrendsFromEvents(const std::vector<std::shared_ptr<const LimitedTimeEvent>>& records) {
    std::optional<int64_t> soonest;
    for (const auto& record : records) {
        if (!record || record->Data.Empty()) {
            Log::Error(LogID::SCHEDULED_EVENTS, "ID {0}: Event data is null or empty, bypassing",
                       record ? record->ID : 0);
            continue;
        }
        if (record->EndTime() < Utils::GetServerTime()) {
            Log::Error(LogID::SCHEDULED_EVENTS, "ID {0}: Event expired, bypassing", record->ID);
            continue;
        }
        if (Helpers::ValueOr(record->Data, EVENT_TYPE, 0) != static_cast<int>(EventType::Trend)) continue;
        auto trend = GetTrend(record->ID);
        if (!trend) trend = m_trends.emplace_back(std::make_shared<Trend>());
        trend->UpdateFromLTE(*record);
        // Starting from the largest value lets the first trend win whatever its time; a trend
        // without an end has no say.
        if (trend->EndTime) soonest = std::min(soonest.value_or(INT64_MAX), trend->EndTime->RemainingSeconds());
    }
    // Sorted after the loop, because new trends are appended at the end and updates can change the
    // order.
    std::ranges::sort(m_trends, [](const auto& a, const auto& b) { return TrendSorter::Sorter()(*a, *b); });
    if (!soonest || *soonest < 1) {
        Log::Info(LogID::SCHEDULED_EVENTS, "Refresh time < 0, not scheduling a refresh");
        return;
    }
    // Replaces the refresh planned by an earlier call. The early return above leaves that one
    // running.
    if (m_trendRefresh) StopRoutine(m_trendRefresh);
    m_trendRefresh = StartRoutine(RefreshInSeconds(static_cast<float>(*soonest)));
}

void ScheduledEventManager::ExpireEventLocally(int id) {
    // The trend is marked but stays in the list; an unknown id does nothing.
    for (const auto& trend : m_trends) {
        if (trend->ID == id) trend->LocallyExpireTrend();
    }
}

Task<bool> ScheduledEventManager::GetPastEvents() {
    // Emptied before anything can fail, so a false result also means an empty list.
    m_completeLeaderboardEvents.clear();
    if (!m_eventService) CacheManagers();
    if (!m_eventService) co_return false;
    const auto records = co_await m_eventService->GetPastEventsUnAuthed(-1, -1);
    if (!records) co_return false;
    for (const auto& record : *records) {
        if (!record || record->Data.Empty()) {
            Log::Error(LogID::SCHEDULED_EVENTS, "ID {0}: Event data is null or empty, bypassing",
                       record ? record->ID : 0);
            continue;
        }
        if (Helpers::ValueOr(record->Data, EVENT_TYPE, 0) != static_cast<int>(EventType::LeaderboardEvent)) continue;
        // Built apart from m_leaderboardEvents, so a past leaderboard cannot become the current
        // one.
        auto leaderboard = std::make_shared<LeaderboardEvent>();
        leaderboard->UpdateFromLTE(*record);
        const int id = leaderboard->ID();
        // Keeps what is still to be claimed: if 5 is submitted and claimed, 6 only submitted and 7
        // neither, just 6 goes in.
        if (PlayerProfile::GetBool(SubmittedKey(id), false) && !PlayerProfile::GetBool(ClaimedKey(id), false)) {
            m_completeLeaderboardEvents.push_back(std::move(leaderboard));
        }
    }
    co_return true;
}

// The id is a player's SolvaneID, not a leaderboard's. As with the search by rank, the pointer
// lasts until the next fetch.
const LeaderboardEntry* ScheduledEventManager::GetLeaderboardForID(int id) const {
    const auto found = std::ranges::find(m_leaderboardEntries, id, &LeaderboardEntry::SolvaneID);
    return found == m_leaderboardEntries.end() ? nullptr : &*found;
}
