#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"

class BreedingStall;

/// What the HUD's nursery button and the home's cats hear of breeding: whether a pair can breed or a litter waits, and
/// the news of a breed starting and ending. Breeding implements it, and is found in `GameContext::BreedingManager`.
class IBreedingNews {
public:
    virtual ~IBreedingNews() = default;

    virtual bool CanBreed() const = 0;
    /// A litter waits to be collected.
    virtual bool BreedReadyToCollect() const = 0;

    /// Mother, father, first kitten, modifiers.
    virtual Event<int, int, int, std::vector<int>>& BreedStartedEvent() = 0;
    virtual Event<>& BreedReadyEvent() = 0;
    /// Kitten, mother, father.
    virtual Event<int, int, int>& BreedCollectedEvent() = 0;
    virtual Event<std::shared_ptr<BreedingStall>>& StallUpdatedEvent() = 0;
};
