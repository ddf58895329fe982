#pragma once

#include "engine/base/Event.h"

/// The photo contests, as the HUD's contest button and its badge see them. The contests' manager implements it, and
/// is found in `GameContext::PhotoEventManager`.
class IPhotoContests {
public:
    virtual ~IPhotoContests() = default;

    /// A contest runs now.
    virtual bool ContestRuns() const = 0;
    /// Some entry's reward waits to be collected.
    virtual bool HasRewardsToCollect() const = 0;
    /// Raised when the contests have been read from the schedule again.
    virtual Event<>& ContestsUpdatedEvent() = 0;
};
