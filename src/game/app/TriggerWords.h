#pragma once

#include <string>

/// Tells a waiting tutorial step that something happened, by a fixed word such as "skill_used".
namespace TriggerWords {
void Raise(const std::string& word);
}  // namespace TriggerWords
