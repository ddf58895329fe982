#pragma once

#include <optional>
#include <string>

#include "engine/base/Enum.h"
#include "game/app/views/FrameState.h"

/// The features whose badges the tutorial can hold back.
enum class BadgeFeature { None = 0, Missions = 2, Furniture = 4, Breeding = 8, Exploring = 16 };
VELMORA_ENUM(BadgeFeature, None, Missions, Furniture, Breeding, Exploring)

/// What only the tutorial can tell. Its manager implements it and registers in `GameContext::Tutorial`.
class ITutorialProgress {
public:
    virtual ~ITutorialProgress() = default;

    virtual bool IsTutorialActive() const = 0;
    /// The whole new-user flow is finished.
    virtual bool IsNewUserFlowFinished() const = 0;
    virtual bool HasFinishedTutorial(const std::string& tutorialID) const = 0;
    /// A step holds the player to one target: touches elsewhere are kept from the game.
    virtual bool IsFocusingTouches() const = 0;
};

/// How far the tutorial holds the rest of the game: whether one runs, whether the views may still set the HUD, and
/// which badges wait. The views and the HUD ask here; the tutorial sets it. Without a tutorial manager none runs and
/// the flow is not complete.
class TutorialGate {
public:
    static bool IsTutorialRunning();
    /// Makes `IsTutorialRunning` answer this, whatever runs; `std::nullopt` asks the manager again.
    static void SetIsTutorialRunning(std::optional<bool> running);
    static bool IsFrameRefreshDisabled() { return IsTutorialRunning(); }
    static bool IsFlowComplete();
    /// False without a tutorial manager.
    static bool HasFinishedTutorial(const std::string& tutorialID);
    /// False without a tutorial manager.
    static bool IsFocusingTouches();

    /// Whether screens may still set the HUD while a tutorial runs.
    static bool AllowFrameUpdates();
    static void SetAllowFrameUpdates(bool allow);

    /// Whether the next view is to show the tutorial's HUD in place of its own.
    static bool ForceNextRefreshFrame();
    static void SetForceNextRefreshFrame(bool force);
    static const std::optional<FrameState>& CurrentFrameActiveStates();
    static void SetCurrentFrameActiveStates(std::optional<FrameState> state);
    /// Applies the tutorial's HUD, and clears the request for it.
    static void ForceRefreshFrame();

    /// A feature's badges can be held back until the player has been shown round it.
    static bool CanShowBadge(BadgeFeature feature);
    static void SetCanShowBadge(BadgeFeature feature, bool canShow);
    static void SetBadgeStates(bool missions, bool furniture, bool breeding, bool exploring);
};
