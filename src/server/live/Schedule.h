#pragma once

#include "engine/base/Json.h"

#include <cstdint>
#include <optional>
#include <vector>

/// The rolling calendar of live events. Each kind repeats in slots of a fixed length that are counted from 1970, so the
/// events of any moment follow from the clock alone, and an event's id names its kind and slot.
namespace Server::Schedule {

/// The kinds of the client's "event_type_id".
enum class Kind { Photo = 2, Chapter = 3, Themed = 4, Leaderboard = 5 };

struct Event {
    int id = 0;
    Kind kind = Kind::Photo;
    /// Seconds since 1970; the event runs from `start` up to, but not including, `end`.
    std::int64_t start = 0;
    std::int64_t end = 0;
    Json::Object data;
};

/// How long each slot of a kind lasts.
std::int64_t SlotLength(Kind kind);

/// The event of a kind whose slot holds `time`.
Event At(Kind kind, std::int64_t time);
/// None for an id that names no kind or slot.
std::optional<Event> ById(int id);

/// What the back end announces at `now`: the running event of each kind, and the next photo event and leaderboard.
/// A chapter or themed event is announced only while it runs, as the client keeps one of each.
std::vector<Event> Announced(std::int64_t now);

/// The leaderboard that runs beside a photo event.
int LeaderboardOf(const Event& photoEvent);

}  // namespace Server::Schedule
