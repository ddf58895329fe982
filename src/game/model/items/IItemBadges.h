#pragma once

/// The badges that mark new items, as the inventory and its lists need them. The HUD's badging implements it, and is
/// found in `GameContext::BadgingManager`.
class IItemBadges {
public:
    virtual ~IItemBadges() = default;

    /// An item that the player did not have before has arrived.
    virtual void NewItemRecieved(int id) = 0;
    /// The inventory has changed after the login's.
    virtual void TryUpdateBlueprintBadges() = 0;
    virtual bool HaveSeenItem(int itemID) const = 0;
};
