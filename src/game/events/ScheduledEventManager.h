#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/events/EventThemeDatabase.h"

/// A season that dresses the game in one theme.
struct ThemedEvent {
    EventTheme Theme = EventTheme::Default;
};

/// An extra chapter on the saga map.
struct SagaMapEvent {
    /// Also the id of its chapter's row.
    std::string EventID;
};
using SagaMapEventPtr = std::shared_ptr<const SagaMapEvent>;

/// The limited-time events that are running, as far as the HUD asks about them.
// TODO(events): the schedule itself, and the events' records. Until then `GameContext` has none, and no event runs.
class ScheduledEventManager : public Component {
public:
    /// Each is null while there is none.
    std::shared_ptr<const ::ThemedEvent> ThemedEvent;
    SagaMapEventPtr SagaMap;
    /// Above 0 while a leaderboard's reward waits.
    int CollectableLeaderboardID = 0;

    Event<> OnEventsUpdated;
};
