/*
 * Resolves markup styles to a font style, scale and colour. The colour is worked out on a style's
 * first use and cached in the style itself. MasterColourList drops these caches as its override
 * set changes, and the next GetStyle resolves the colour anew.
 */
#include "lib/ui/theme/CustomStylesList.h"

#include "engine/assets/Type.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/ui/theme/HtmlColour.h"

namespace Ombrel::UI {

VELMORA_TYPE(CustomStylesList)

void CustomStylesList::CustomStyle::Describe(Type<CustomStyle>& type) {
    type.Optional("fontStyle", &CustomStyle::FontStyle)
        .Optional("fontScale", &CustomStyle::FontScale)
        .Required("colour", &CustomStyle::Colour);
}

void CustomStylesList::Describe(Type<CustomStylesList>& type) {
    type.Required("customStyles", &CustomStylesList::m_customStyles);
}

std::shared_ptr<CustomStylesList> CustomStylesList::Instance() {
    return Core::ConfigManager::Instance()->GetConfig<CustomStylesList>();
}

CustomStylesList::Style CustomStylesList::GetStyle(std::string_view key) const {
    const auto found = m_customStyles.find(key);
    if (found == m_customStyles.end()) {
        return {};
    }

    const CustomStyle& custom = found->second;
    if (!custom.ColourCache) {
        MasterColour& colour = custom.ColourCache.emplace(MasterColour{.OverrideAlpha = false});
        // HTML is tried first, so a master colour keyed "red" is not reached from here. An HTML
        // colour leaves OverrideAlpha false, while a master colour replaces the whole value and
        // brings its own flag.
        if (const auto html = ParseHtmlColour(custom.Colour)) {
            colour.Colour = *html;
        } else if (const auto colours = MasterColourList::Instance()) {
            colour = colours->GetColour(custom.Colour);
        }
    }
    return {custom.FontStyle, custom.FontScale, *custom.ColourCache};
}

void CustomStylesList::InvalidateColourCache() {
    for (auto& [key, style] : m_customStyles) style.ColourCache.reset();
}

}  // namespace Ombrel::UI
