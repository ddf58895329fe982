#pragma once

/// The player's corner of the HUD, with their icon and level, as the frame keeps it current. The level's widget
/// implements it.
class IPlayerLevelView {
public:
    virtual ~IPlayerLevelView() = default;

    /// Called by the HUD for every change, unless that is paused.
    virtual void OnUserXPUpdated() = 0;
    virtual void RefreshProfileIcon() = 0;
};
