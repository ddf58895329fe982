#pragma once

namespace Balancing {
struct ItemData;
}

/// A place in the game that offers items beside the map and the rewards: the time-limited slots and the prize
/// machines. Each implements it, and is found in its `GameContext` slot (`FOMOManager`, `GachaManager`).
class IItemSource {
public:
    virtual ~IItemSource() = default;

    /// Whether the item, or the blueprint `blueprintID` that makes it, can be had there now.
    virtual bool OffersItem(const Balancing::ItemData& item, int blueprintID) = 0;
};
