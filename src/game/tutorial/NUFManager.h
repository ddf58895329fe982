#pragma once

#include <optional>

#include "game/hud/frame/FrameState.h"

enum class BadgeFeature;

/// The new-user flow: what the rest of the game asks of the tutorial.
// TODO(tutorial): the manager itself. Until it exists, no tutorial ever runs.
class NUFManager {
public:
    static bool IsTutorialRunning();
    static void SetIsTutorialRunning(bool running);
    static bool IsFrameRefreshDisabled() { return IsTutorialRunning(); }

    /// Whether screens may still set the HUD while a tutorial runs.
    static bool AllowFrameUpdates();
    static void SetAllowFrameUpdates(bool allow);

    /// Whether the next view is to show the tutorial's HUD in place of its own.
    static bool ForceNextRefreshFrame();
    static void SetForceNextRefreshFrame(bool force);
    static void SetCurrentFrameActiveStates(std::optional<FrameState> state);
    /// Applies the tutorial's HUD, and clears the request for it.
    static void ForceRefreshFrame();

    /// A feature's badges can be held back until the player has been shown round it.
    static bool CanShowBadge(BadgeFeature feature);
    static void SetCanShowBadge(BadgeFeature feature, bool canShow);
};
