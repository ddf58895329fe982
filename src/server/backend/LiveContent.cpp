#include "engine/base/Crypto.h"
#include "server/backend/BackEndCall.h"
#include "server/game/rules/Leaderboards.h"
#include "server/live/Schedule.h"

// What changes without a new build of the app: remote configuration, A/B tests and events.

namespace Server {

namespace {

// Always the whole set: the client drops every resource that a reply leaves out.
Json::Object Resources(BackEndCall& call) {
    return {{"resources", call.settings.resources}};
}

// Hashing the player with the test needs no storage, and keeps the groups of two tests independent.
Json::Object TestVersions(BackEndCall& call) {
    const std::string& userId = call.arguments.Text("user_id");
    Json::Object config;
    for (const auto& [test, versions] : call.settings.abTests) {
        config.Set(test, versions[Crypto::Crc32(Crypto::Sha256(test + ":" + userId)) % versions.size()]);
    }
    return {{"config", std::move(config)}};
}

// The back end's own record type for an event that each player takes part in alone.
constexpr int UserEventType = 258;
// How far back the past events reach when the client sets no bound.
constexpr std::int64_t PastReach = 30 * 24 * 60 * 60;

std::string HashOf(const Schedule::Event& event) {
    const Json content = Json::Object{{"start", event.start}, {"end", event.end}, {"data", event.data}};
    return std::to_string(Crypto::Crc32(content.Dump()));
}

Json Record(const Schedule::Event& event) {
    return Json::Object{{"id", event.id},        {"hash", HashOf(event)},
                        {"type", UserEventType}, {"start_time", event.start},
                        {"end_time", event.end}, {"data", event.data}};
}

Json::Object Events(BackEndCall& call) {
    Json::Array events;
    for (const int id : call.arguments.Ints("ids")) {
        if (const auto event = Schedule::ById(id)) events.push_back(Record(*event));
    }
    return {{"events", std::move(events)}};
}

// An id that names no event has changed too, so the client drops it on its next fetch.
Json::Object ChangedEvents(BackEndCall& call) {
    Json::Array changed;
    const Arguments hashes = call.arguments.Object("hashes");
    for (const auto& [key, hash] : hashes.All()) {
        const int id = std::atoi(key.c_str());
        const auto event = Schedule::ById(id);
        if (!event || !hash.IsString() || hash.AsString() != HashOf(*event)) changed.push_back(id);
    }
    return {{"changed_hashes", std::move(changed)}};
}

// The events of every kind that run at some moment of [from, to).
std::vector<Schedule::Event> Overlapping(std::int64_t from, std::int64_t to) {
    std::vector<Schedule::Event> events;
    for (const Schedule::Kind kind :
         {Schedule::Kind::Photo, Schedule::Kind::Chapter, Schedule::Kind::Themed, Schedule::Kind::Leaderboard}) {
        for (Schedule::Event event = Schedule::At(kind, from); event.start < to;
             event = Schedule::At(kind, event.end)) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

Json::Object Listed(const std::vector<Schedule::Event>& events,
                    const std::function<bool(const Schedule::Event&)>& keep) {
    Json::Array records;
    for (const Schedule::Event& event : events) {
        if (keep(event)) records.push_back(Record(event));
    }
    return {{"events", std::move(records)}};
}

Json::Object CurrentEvents(BackEndCall& call) {
    return Listed(Overlapping(call.now, call.now + 1), [](const Schedule::Event&) { return true; });
}

Json::Object UpcomingEvents(BackEndCall& call) {
    const std::int64_t now = call.now;
    return Listed(Overlapping(now, now + Schedule::SlotLength(Schedule::Kind::Themed) + 1),
                  [now](const Schedule::Event& event) { return event.start > now; });
}

Json::Object PastEvents(BackEndCall& call) {
    const std::int64_t now = call.now;
    const std::int64_t from = call.arguments.Has("start_time") ? call.arguments.Long("start_time") : now - PastReach;
    const std::int64_t to = call.arguments.Has("end_time") ? call.arguments.Long("end_time") : now;
    if (to <= from || to - from > 4 * PastReach) throw BackEndRefusal(BackEndError::Unknown, "Bounds out of reach");
    return Listed(Overlapping(from, to), [now](const Schedule::Event& event) { return event.end <= now; });
}

// None when the player entered no photo.
std::optional<Leaderboards::Place> StandingOf(BackEndCall& call) {
    const auto ranking = EventRanking(call);
    const auto place = std::ranges::find(ranking, call.userId, &Leaderboards::Place::userId);
    return place == ranking.end() ? std::nullopt : std::optional(*place);
}

// What the player's rank earns, to be paid by the game server once the leaderboard has ended; the reward has no guid,
// so nothing claims it here. Without an entry, or beyond the last tier, the reply lacks a part.
Json::Object RankedReward(BackEndCall& call) {
    const auto place = StandingOf(call);
    if (!place) return {};
    Json::Object reply{{"score", place->score}, {"rank", place->rank}};
    if (const auto tier = Leaderboards::TierOf(place->rank)) {
        const Json::Object item{{"amount", 1}, {"data", Leaderboards::RewardData(*tier)}};
        reply.Set(
            "reward",
            Json::Object{{"items", Json::Array{item}}, {"lb_min_rank", tier->minRank}, {"lb_max_rank", tier->maxRank}});
    }
    return reply;
}

}  // namespace

// A leaderboard event ranks what the game server gave the players' photos, among the rivals that it made up.
std::vector<Leaderboards::Place> EventRanking(BackEndCall& call) {
    const auto event = Schedule::ById(call.arguments.Int("event_id"));
    if (!event || event->kind != Schedule::Kind::Leaderboard) {
        throw BackEndRefusal(BackEndError::Unknown, "No such leaderboard event");
    }
    return Leaderboards::Ranking(call.database, event->id);
}

// A score is never taken from the client: one that claims more than the player's photos earned is refused, and any
// other is answered with the standing that they did earn.
Json::Object SubmitEventScore(BackEndCall& call) {
    const std::int64_t score = call.arguments.Long("score");
    const auto place = StandingOf(call);
    if (!place || score > place->score) throw BackEndRefusal(BackEndError::Unknown, "The player's photos scored less");
    const Json::Object submission{{"name", std::to_string(call.arguments.Int("event_id"))},
                                  {"rank", place->rank},
                                  {"highscore", score == place->score},
                                  {"score", place->score},
                                  {"partition", 0}};
    return {{"submissions", Json::Array{submission}}};
}

void AddLiveContent(BackEndOperations& operations) {
    operations["/app_config/get"] = {Access::Signed, Resources};
    operations["/ab_tests/v1/get"] = {Access::Signed, TestVersions};
    operations["/event/v1/ids/get"] = {Access::Player, Events};
    operations["/event/v1/hashes/valid"] = {Access::Player, ChangedEvents};
    operations["/event/v1/current"] = {Access::Unsigned, CurrentEvents};
    operations["/event/v1/upcoming"] = {Access::Unsigned, UpcomingEvents};
    operations["/event/v1/between"] = {Access::Unsigned, PastEvents};
    operations["/event/v1/submit_score"] = {Access::Player, SubmitEventScore};
    operations["/event/v1/get_ranked_reward"] = {Access::Player, RankedReward};
}

}  // namespace Server
