#pragma once

#include <string>

/// Plays a control's or a view's sound. An empty name is silent, as is everything before the game's audio exists.
void PlayInterfaceSound(const std::string& sound);
