/*
 * Derives every event from the clock alone, with nothing stored. Time since zero is cut into equal
 * slots for each kind, and the slot's number decides the event's id, dates and content. At finds
 * the slot from a time and ById from an id; both build through Make, so they agree on the same
 * event.
 */
#include "server/live/Schedule.h"

#include <array>
#include <string>

namespace Server::Schedule {

namespace {

constexpr std::int64_t Day = 24 * 60 * 60;
// An id is its kind's number followed by five digits of its slot, which stays within 32 bits for centuries.
constexpr int SlotsPerKind = 100000;

// The photo events take their prompts from the event table, one event after the other.
constexpr std::array PhotoEvents = {"lazy_sunday", "star_quality"};

struct Theme {
    int number;
    const char* name;
    int featuredCollection;
};
// In the order of the client's themes; the seasons come round in this order too.
constexpr std::array Themes = {Theme{0, "default", 2201}, Theme{1, "christmas", 2203}, Theme{2, "valentines", 2201},
                               Theme{3, "emotive", 2202}, Theme{4, "birthday", 2204},  Theme{5, "witches", 2203}};

Event Make(Kind kind, std::int64_t slot) {
    const std::int64_t length = SlotLength(kind);
    // An event ends at the moment the next one of its kind starts. Photo slot 5 runs from day 15
    // to day 18 and takes prompt 5 % 2 = 1, "star_quality".
    Event event{
        static_cast<int>(kind) * SlotsPerKind + static_cast<int>(slot), kind, slot * length, (slot + 1) * length, {}};
    event.data.Set("event_type_id", static_cast<int>(kind));
    switch (kind) {
        case Kind::Photo: event.data.Set("event_balancing_id", PhotoEvents[slot % PhotoEvents.size()]); break;
        case Kind::Chapter: event.data.Set("event_balancing_id", "sleepover"); break;
        case Kind::Themed: {
            // Slot 7 gives 7 % 6 = 1, "christmas".
            const Theme& theme = Themes[slot % Themes.size()];
            event.data.Set("event_theme", theme.number);
            event.data.Set("event_name", std::string("event.name.") + theme.name);
            event.data.Set("featured_collection_type", theme.featuredCollection);
            if (theme.number == 4) event.data.Set("event_gacha", "birthday_party");
            break;
        }
        case Kind::Leaderboard: break;
    }
    return event;
}

}  // namespace

std::int64_t SlotLength(Kind kind) {
    switch (kind) {
        case Kind::Photo:
        case Kind::Leaderboard: return 3 * Day;
        case Kind::Chapter:
        case Kind::Themed: return 7 * Day;
    }
    return Day;
}

Event At(Kind kind, std::int64_t time) {
    // The division rounds down: day 10 falls in photo slot 3, which covers days 9 to 12.
    return Make(kind, time / SlotLength(kind));
}

std::optional<Event> ById(int id) {
    const int kind = id / SlotsPerKind;
    const int slot = id % SlotsPerKind;
    // This range holds only while Photo has the lowest number of the kinds and Leaderboard the
    // highest.
    if (id <= 0 || kind < static_cast<int>(Kind::Photo) || kind > static_cast<int>(Kind::Leaderboard)) {
        return std::nullopt;
    }
    return Make(static_cast<Kind>(kind), slot);
}

std::vector<Event> Announced(std::int64_t now) {
    std::vector<Event> events;
    for (const Kind kind : {Kind::Photo, Kind::Leaderboard}) {
        events.push_back(At(kind, now));
        // One slot length later is always the following slot, so these two kinds are announced one
        // event ahead.
        events.push_back(At(kind, now + SlotLength(kind)));
    }
    events.push_back(At(Kind::Chapter, now));
    events.push_back(At(Kind::Themed, now));
    return events;
}

int LeaderboardOf(const Event& photoEvent) {
    // Photo events and leaderboards share a slot length, so the start falls exactly on the
    // leaderboard with the same slot number.
    return At(Kind::Leaderboard, photoEvent.start).id;
}

}  // namespace Server::Schedule
