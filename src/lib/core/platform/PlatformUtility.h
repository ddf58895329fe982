/*
 * Describes sets of platforms as bit flags, and tests such a set against the active platform, all
 * platforms or none.
 */
#pragma once

#include "engine/base/Enum.h"

namespace Ombrel::Core::PlatformUtility {

enum class Platform {
    Unknown = 0,
    Android = 1,
    iOS = 2,
    XBoxOne = 4,
    PS4 = 8,
    PC = 16,
    Switch = 32,
    tvOS = 64,
    PS5 = 128,
    XBoxSeries = 256,
    // As -1 it has all bits set, including those above the nine platforms.
    Everything = -1
};
VELMORA_ENUM(Platform, Unknown, Android, iOS, XBoxOne, PS4, PC, Switch, tvOS, PS5, XBoxSeries, Everything)
VELMORA_FLAGS(Platform)

inline constexpr int TotalPlatformCount = 9;
// (1 << 9) - 1 is 511, the sum of the nine flags. A new platform must take the next bit and raise
// the count.
inline constexpr auto AllPlatforms = static_cast<Platform>((1 << TotalPlatformCount) - 1);

/// The desktop build stands in for a phone, so it answers as one.
constexpr Platform GetActivePlatform() {
    return Platform::Android;
}

constexpr bool IsValidForActivePlatform(Platform target) {
    return HasFlag(target, GetActivePlatform());
}

constexpr bool IsAllPlatform(Platform target) {
    return HasFlag(target, AllPlatforms);
}

// The mask ignores bits that belong to no platform, so a value of 512 counts as none.
constexpr bool IsNoPlatform(Platform target) {
    return (target & AllPlatforms) == Platform::Unknown;
}

/// "Android, PC".
std::string ToString(Platform target);

}  // namespace Ombrel::Core::PlatformUtility
