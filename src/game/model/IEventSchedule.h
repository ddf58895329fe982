#pragma once

#include <optional>
#include <string>

/// Which live events the server has scheduled, as the schedule knows it. The schedule's manager implements it, and is
/// found in `GameContext::ScheduledEventManager`.
class IEventSchedule {
public:
    virtual ~IEventSchedule() = default;

    /// The id of the chapter event whose nodes are on the saga map, begun or not; none while no such event is
    /// scheduled.
    virtual std::optional<std::string> MapEventID() const = 0;
};
