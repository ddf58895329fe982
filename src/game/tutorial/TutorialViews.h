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

}  // namespace TutorialViews
