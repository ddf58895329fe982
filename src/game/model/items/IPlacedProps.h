#pragma once

/// Which items stand in the home, as the home knows it. Its manager implements it, and is found in
/// `GameContext::SanctuaryManager`.
class IPlacedProps {
public:
    virtual ~IPlacedProps() = default;

    virtual bool IsPropInUse(int itemID) const = 0;
};
