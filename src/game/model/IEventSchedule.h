#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"

/// Which live events the server has scheduled, as the schedule knows it. The schedule's manager implements it, and is
/// found in `GameContext::ScheduledEventManager`.
class IEventSchedule {
public:
    virtual ~IEventSchedule() = default;

    /// The id of the chapter event whose nodes are on the saga map, begun or not; none while no such event is
    /// scheduled.
    virtual std::optional<std::string> MapEventID() const = 0;
    /// A leaderboard is current, or a photo event runs.
    virtual bool CompetitionRuns() const = 0;
    /// Raised with the previous and the new id of the saga map's chapter event when it changes; either may be empty.
    virtual Event<std::string, std::string>& MapEventChangedEvent() = 0;
};
