#pragma once

#include "engine/base/Event.h"

/// The store's time-limited slots, as the HUD's market button and its badge see them. The slots' manager implements
/// it, and is found in `GameContext::FOMOManager`.
class ILimitedSlots {
public:
    virtual ~ILimitedSlots() = default;

    /// There are no slots yet, or theirs have expired, so the store fetches them as it opens.
    virtual bool NeedsRefresh() const = 0;
    /// Raised when a new set of slots has arrived.
    virtual Event<>& SlotsRefreshedEvent() = 0;
};
