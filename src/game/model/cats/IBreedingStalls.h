#pragma once

/// Which cats are in a breeding stall, as breeding knows it. Breeding implements it and registers in
/// `GameContext::BreedingStalls`.
class IBreedingStalls {
public:
    virtual ~IBreedingStalls() = default;

    virtual bool IsBreeding(int catID) const = 0;
};
