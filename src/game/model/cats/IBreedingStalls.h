#pragma once

/// Which cats are in a breeding stall, as breeding knows it. Breeding implements it, and is found in
/// `GameContext::BreedingManager`.
class IBreedingStalls {
public:
    virtual ~IBreedingStalls() = default;

    virtual bool IsBreeding(int catID) const = 0;
};
