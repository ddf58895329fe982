#pragma once

#include <string>

#include "engine/base/Event.h"

/// Tells a waiting tutorial step that something happened, by a fixed word such as "skill_used". Whoever does it
/// raises the word; the tutorial's steps listen.
namespace TriggerWords {
void Raise(const std::string& word);
Event<std::string>& OnRaised();
}  // namespace TriggerWords
