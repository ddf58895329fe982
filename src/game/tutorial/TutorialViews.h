#pragma once

#include <string>

#include "engine/async/Routine.h"

/// The views that tutorials and dialogues draw over the game. They load when first wanted, so that a player who is past
/// the new-user flow loads none of them at start.
namespace TutorialViews {

inline constexpr const char* InPersonConversation = "InPersonConversationScreen";
inline constexpr const char* FloatingConversation = "FloatingConversationScreen";
inline constexpr const char* Overlay = "TutorialOverlay";

/// Starts loading all three, unless they are loaded or loading.
void LoadAll();
/// Ends once the view is loaded.
Routine Ensure(std::string viewName);

/// The popup over which the three step aside: the player opens it from anywhere, and must be able to use and close it.
inline constexpr const char* Settings = "SettingsPopup";
/// Hides the three and lets touches through them while that popup is open, and shows them again once it is closed;
/// what they show carries on beneath. Call it every frame.
void StandAsideForSettings();

}  // namespace TutorialViews
