/*
 * Spells out a set of platforms by testing its flags from the lowest bit up.
 */
#include "lib/core/platform/PlatformUtility.h"

#include "engine/base/Strings.h"

namespace Ombrel::Core::PlatformUtility {

std::string ToString(Platform target) {
    // `Unknown` has no bit set, so the loop would give an empty text for it.
    if (target == Platform::Unknown) return EnumName(target);
    std::vector<std::string> names;
    // For 17, bits 0 and 4 match and give "Android, PC".
    for (int bit = 0; bit < TotalPlatformCount; ++bit) {
        if (const auto platform = static_cast<Platform>(1 << bit); HasFlag(target, platform))
            names.push_back(EnumName(platform));
    }
    return Strings::Join(names, ", ");
}

}  // namespace Ombrel::Core::PlatformUtility
