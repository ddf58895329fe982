#pragma once

#include <memory>

#include "engine/base/Event.h"

class SagaMapEvent;
class ThemedEvent;

/// The live events that run now, as the HUD's event buttons, the store and the views that dress for a season see
/// them. The schedule's manager implements it, and is found in `GameContext::ScheduledEventManager`.
class IRunningEvents {
public:
    virtual ~IRunningEvents() = default;

    /// The season that dresses the event screens; null until one has been seen.
    virtual std::shared_ptr<const ThemedEvent> Season() const = 0;
    /// The event chapter of the saga map; null while there is none.
    virtual std::shared_ptr<const SagaMapEvent> MapEvent() const = 0;
    /// The reward of a leaderboard that the player entered waits, now that it has ended.
    virtual bool LeaderboardRewardWaits() const = 0;
    /// Unless a claim runs.
    virtual void ClaimLeaderboardReward() = 0;
    /// Raised after a rebuild that saw a photo, chapter or themed event.
    virtual Event<>& EventsUpdatedEvent() = 0;
};
