#pragma once

#include <string>
#include <vector>

/// The copying step of `PlayerProfile::Migrate`.
namespace PreferencesMigration {

/// Sets each listed value that the engine's preferences hold in the profile, and returns those keys.
std::vector<std::string> CopyIntoProfile();

}  // namespace PreferencesMigration
