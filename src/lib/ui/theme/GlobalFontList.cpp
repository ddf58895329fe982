/*
 * Looks up fonts by key, with the active override set taking precedence over the defaults.
 * Instance hands out one list kept for the run, and GetFont searches it through the base class's
 * Find. The set names let that base class select a set by index or name.
 */
#include "lib/ui/theme/GlobalFontList.h"

#include "engine/assets/Type.h"
#include "engine/text/DynamicFont.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/ui/LogID.h"

namespace Ombrel::UI {

VELMORA_TYPE(GlobalFontList)

void GlobalFontList::OverrideFontSet::Describe(Type<OverrideFontSet>& type) {
    type.Required("name", &OverrideFontSet::Name).Required("overrideFonts", &OverrideFontSet::Overrides);
}

void GlobalFontList::Describe(Type<GlobalFontList>& type) {
    type.Required("defaultFonts", &GlobalFontList::m_defaultFonts)
        .Optional("overrideFontSets", &GlobalFontList::m_overrideFontSets);
}

std::shared_ptr<GlobalFontList> GlobalFontList::Instance() {
    return KeptInstance<GlobalFontList>();
}

std::shared_ptr<DynamicFont> GlobalFontList::GetFont(std::string_view key) const {
    if (const auto* font = Find(key, m_defaultFonts, m_overrideFontSets)) {
        return *font;
    }
    Log::Warning(LogID::UI, "Couldn't find global font: {0}", key);
    return nullptr;
}

std::vector<std::string> GlobalFontList::OverrideSetNames() const {
    std::vector<std::string> names;
    // The order must match m_overrideFontSets, as a name's position here becomes the index that
    // Find uses on the sets.
    std::ranges::transform(m_overrideFontSets, std::back_inserter(names), &OverrideFontSet::Name);
    return names;
}

}  // namespace Ombrel::UI
