/*
 * Switches the active override set, by index or by name, and tells listeners.
 */
#include "lib/ui/theme/AThemeList.h"

#include "lib/ui/LogID.h"

#include <algorithm>

namespace Ombrel::UI {

void AThemeList::SetActiveOverride(int index) {
    // With two sets, 0 and 1 pass, while NoOverride is refused here.
    if (index < 0 || index >= OverrideSetsCount()) {
        Log::Warning(LogID::UI, "Requested {0} set override outside bounds.", m_kind);
        return;
    }
    // The index is stored first and the hook runs before the event, so that listeners who look up
    // entries get the new set's, not ones cached from the old.
    m_activeOverrideIndex = index;
    OnOverrideChanging();
    OverrideSetChanged.Raise();
}

void AThemeList::SetActiveOverride(std::string_view overrideName) {
    const auto names = OverrideSetNames();
    const auto found = std::ranges::find(names, overrideName);
    if (found == names.end()) {
        Log::Warning(LogID::UI, "Couldn't find {0} override set with name '{1}'", m_kind, overrideName);
        return;
    }
    SetActiveOverride(static_cast<int>(found - names.begin()));
}

void AThemeList::UnsetActiveOverride() {
    m_activeOverrideIndex = NoOverride;
    OnOverrideChanging();
    OverrideSetChanged.Raise();
}

}  // namespace Ombrel::UI
