/*
 * Holds events by id in m_events, mirrors that map in the save and refreshes it from the back end.
 * RefreshInboxEvents collects ids for RefreshEvents, which splits them into events to check by
 * hash and events to fetch; the check then hands whatever has changed to the fetch. The queries
 * without a session return what the server sent, but write back only events already in the map.
 * Start loads the saved events, so before it runs an id that is only in the save counts as not
 * held. Fetches and purges end by rewriting the whole saved dictionary.
 */
#include "lib/backend/services/events/LimitedTimeEventService.h"

#include "engine/base/Strings.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/SolvaneRequestManager.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/services/inbox/MessagingService.h"
#include "lib/storage/DefaultSave.h"

namespace Ombrel::Solvane::Services {

using Core::KVS::DefaultSave;
using EventsTask = LimitedTimeEventService::EventsTask;

namespace {

constexpr const char* c_lteStorageKey = "slvn.lte.all";

// None means that the reply had no event list, whereas an empty list is a valid answer. A record
// that cannot be read is left out without failing the rest.
std::optional<LimitedTimeEventService::EventList> ReadEvents(const Response& response) {
    const Json& records = response->SuccessData()["events"];
    if (!records.IsArray()) return std::nullopt;
    LimitedTimeEventService::EventList events;
    for (const Json& record : records.AsArray()) {
        if (auto event = LimitedTimeEvent::CreateFromDataTree(record)) events.push_back(std::move(event));
    }
    return events;
}

}  // namespace

void LimitedTimeEventService::Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                                    IOnlineServiceManager& serviceManager) {
    OnlineService::Start(std::move(requestManager), serviceManager);
    LoadEventsFromDisc();
}

EventsTask LimitedTimeEventService::RefreshInboxEvents(bool force) {
    const auto* inbox = CoreObjectManager::GetService<MessagingService>();
    // Without an inbox service the result is none, the same as for a failed request.
    if (!inbox) co_return std::nullopt;
    std::vector<int> eventIds;
    for (const auto& message : inbox->AllMessages()) {
        // Several messages may link to one event, so an id can be in this list more than once.
        if (message->LinkedToEvent()) eventIds.push_back(message->EventID);
    }
    co_return co_await RefreshEvents(eventIds, force);
}

EventsTask LimitedTimeEventService::RefreshEvents(std::vector<int> eventIds, bool force) {
    std::vector<int> toCheck;
    std::vector<int> toFetch;
    // The conditional picks the list that receives the id. With events 1 and 2 held and 1 and 3
    // requested, 1 goes to toCheck and 3 to toFetch; with force both go to toFetch.
    for (const int id : eventIds) (force || !m_events.contains(id) ? toFetch : toCheck).push_back(id);
    // The lists are local, but both coroutines take them by value, so they outlive this function.
    // An empty toCheck skips the hash request, as there is nothing to compare.
    return toCheck.empty() ? DoActualEventRefresh(toFetch, {}) : DoCacheValidationCheck(toCheck, toFetch);
}

EventsTask LimitedTimeEventService::GetCurrentEventsUnAuthed() {
    return GetEventsUnAuthed("current", {});
}

EventsTask LimitedTimeEventService::GetUpcomingEventsUnAuthed() {
    return GetEventsUnAuthed("upcoming", {});
}

EventsTask LimitedTimeEventService::GetPastEventsUnAuthed(std::int64_t startTime, std::int64_t endTime) {
    Json::Object arguments;
    if (startTime > 0) arguments.Set("start_time", startTime);
    if (endTime > 0) arguments.Set("end_time", endTime);
    return GetEventsUnAuthed("between", std::move(arguments));
}

Task<std::optional<LeaderboardSubmitResult>> LimitedTimeEventService::SubmitScoreForEvent(
    std::shared_ptr<const LimitedTimeEvent> event, std::int64_t score, std::string scoreMetaData) {
    if (!IsSignedIn()) co_return std::nullopt;
    Json::Object arguments{{"score", score}, {"event_id", event->ID}};
    if (!scoreMetaData.empty()) arguments.Set("score_metadata", scoreMetaData);
    // Built from the response whether or not it succeeded, so none here means only that nobody was
    // signed in.
    co_return LeaderboardSubmitResult(co_await Post("submit_score", std::move(arguments)));
}

Task<std::optional<LimitedTimeEventService::RankedRewardResult>> LimitedTimeEventService::GetRankedRewardData(
    std::shared_ptr<const LimitedTimeEvent> event) {
    if (!IsSignedIn()) co_return std::nullopt;
    const Response response = co_await Post("get_ranked_reward", {{"event_id", event->ID}});
    if (!response->IsSuccessfulJson()) co_return std::nullopt;

    const Json& reply = response->ResponseData();
    const auto score = Read<std::int64_t>(reply, "score");
    const auto rank = Read<std::int64_t>(reply, "rank");
    // A reply without score, rank or reward still returns its status, while a failed request
    // returns none above. Partition and metadata may be missing from a complete result.
    if (!score || !rank || !reply["reward"].IsObject())
        co_return RankedRewardResult{.RequestResult = response->Status()};
    co_return RankedRewardResult{.Score = *score,
                                 .Rank = *rank,
                                 .Partition = Read<std::int16_t>(reply, "partition"),
                                 .ScoreMetaData = Read<std::string>(reply, "meta"),
                                 .Reward = Reward::CreateFromDataTree(reply["reward"]),
                                 .RequestResult = response->Status()};
}

bool LimitedTimeEventService::PurgeAllExpiredEvents(int withDaysGrace, const std::set<int>& excluded) {
    const auto* time = CoreObjectManager::GetService<TimeService>();
    // A wrong clock could erase events that are still running, so nothing is judged without a
    // reliable time.
    if (!time || time->ServerTimeReliability() != TimeService::Reliability::TimeReliable) return false;

    // The grace moves the threshold into the past. With a grace of 2 on day 10 the threshold is
    // day 8: an event that ended on day 9 stays, and one that ended on day 7 goes.
    const DateTime threshold = time->ComputedCurrentServerTime().AddDays(-withDaysGrace);
    // The ids are collected first because PurgeEvents erases from the map that this loop walks
    // through.
    std::vector<int> expired;
    for (const auto& [id, event] : m_events) {
        if (!excluded.contains(id) && event->EndTime() < threshold) expired.push_back(id);
    }
    PurgeEvents(expired);
    // True means that the check was made, even if no event had expired.
    return true;
}

void LimitedTimeEventService::PurgeEvents(const std::vector<int>& eventIds) {
    // Erasing an id that is not held does nothing. The save is written once, after the whole list.
    for (const int id : eventIds) m_events.erase(id);
    StoreEventsOnDisc();
}

EventsTask LimitedTimeEventService::DoCacheValidationCheck(std::vector<int> cachedHashesToCheck,
                                                           std::vector<int> uncachedEventIds) {
    Json::Object hashes;
    // at() throws for an id that is not held, so this list must contain only held ids, as
    // RefreshEvents ensures when it splits them.
    for (const int id : cachedHashesToCheck) hashes.Set(std::to_string(id), m_events.at(id)->Hash);
    const Response response = co_await Post("hashes/valid", {{"hashes", hashes}});
    const Json& changed = response->SuccessData()["changed_hashes"];
    // A failed check gives none rather than the held events, since their hashes were not
    // confirmed.
    if (!changed.IsArray()) co_return std::nullopt;

    for (const Json& id : changed.AsArray()) {
        // Skips ids that are already due to be fetched, so a repeated id in the reply is not
        // requested twice.
        if (!id.IsInteger() || std::ranges::count(uncachedEventIds, id.AsInt()) > 0) continue;
        // Moves the id from one list to the other. With 1 and 2 checked, 3 to fetch and 2 reported
        // as changed, 3 and 2 are fetched and 1 is returned from the map.
        uncachedEventIds.push_back(id.AsInt());
        std::erase(cachedHashesToCheck, id.AsInt());
    }
    // When nothing changed and nothing was missing, no second request is made and the save is not
    // rewritten.
    if (!uncachedEventIds.empty()) co_return co_await DoActualEventRefresh(uncachedEventIds, cachedHashesToCheck);

    EventList events;
    AppendCached(events, cachedHashesToCheck);
    co_return events;
}

EventsTask LimitedTimeEventService::DoActualEventRefresh(std::vector<int> eventIds,
                                                         std::vector<int> additionalEventsToReturn) {
    std::optional<EventList> events = ReadEvents(co_await Post("ids/get", {{"ids", eventIds}}));
    if (events) {
        // The map gets a new object instead of an update of the old one, so a caller that still
        // holds the earlier pointer keeps the earlier content.
        for (const auto& event : *events) m_events[event->ID] = event;
        // Adds the events whose hashes were still valid, so the caller gets them together with the
        // fetched ones. If the fetch failed, they are not returned either.
        AppendCached(*events, additionalEventsToReturn);
    }
    StoreEventsOnDisc();
    co_return events;
}

EventsTask LimitedTimeEventService::GetEventsUnAuthed(std::string subPart, Json::Object arguments) {
    std::optional<EventList> events =
        ReadEvents(co_await Post(subPart, std::move(arguments), SolvaneRequestOptions::NoVerification));
    bool replacedAny = false;
    // value_or gives a copy that lives until the loop ends; after a failed request it is empty and
    // the loop does nothing.
    for (const auto& event : events.value_or(EventList())) {
        if (!m_events.contains(event->ID)) continue;
        m_events[event->ID] = event;
        replacedAny = true;
    }
    // Most of the reply may concern events that are not held, so the save is written only if one
    // was replaced.
    if (replacedAny) StoreEventsOnDisc();
    co_return events;
}

void LimitedTimeEventService::AppendCached(EventList& events, const std::vector<int>& eventIds) const {
    for (const int id : eventIds) {
        const auto cached = m_events.find(id);
        // This compares pointers, not contents. It works because fetched events are put into the
        // map before this call, and it also drops ids that are repeated in the list.
        if (cached != m_events.end() && std::ranges::count(events, cached->second) == 0)
            events.push_back(cached->second);
    }
}

void LimitedTimeEventService::LoadEventsFromDisc() {
    const auto stored = DefaultSave::Instance()->GetDictionary(c_lteStorageKey, false);
    // With no stored dictionary the map stays as it is.
    if (!stored) return;
    for (const std::string& key : stored->Keys()) {
        const std::optional<int> id = Strings::ParseInt(key);
        const auto event = LimitedTimeEvent::CreateFromDataTree(Json::Parse(stored->GetString(key)));
        // An entry with an unreadable key or event is skipped, and the others still load.
        if (id && event) m_events[*id] = event;
    }
}

void LimitedTimeEventService::StoreEventsOnDisc() const {
    const auto stored = DefaultSave::Instance()->GetDictionary(c_lteStorageKey, true);
    // Cleared first, because otherwise purged events would stay in the save and come back at the
    // next start.
    stored->Clear();
    for (const auto& [id, event] : m_events) {
        // Each event is stored as Json text under its id, the form that LoadEventsFromDisc parses.
        stored->SetString(std::to_string(id), event->GenerateDataTree().Dump({.escapeNonAscii = true}));
    }
    DefaultSave::Instance()->Save();
}

}  // namespace Ombrel::Solvane::Services
