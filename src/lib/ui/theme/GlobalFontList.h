#pragma once

#include "lib/ui/theme/AThemeList.h"

class DynamicFont;

namespace Ombrel::UI {

/// The fonts that texts name by key, from config/GlobalFontList.
class GlobalFontList : public AThemeList {
public:
    /// What a text that names no font is set in.
    static constexpr std::string_view DefaultKey = "Default";

    static void Describe(Type<GlobalFontList>& type);
    /// Null when the game had none as this was first asked.
    static std::shared_ptr<GlobalFontList> Instance();

    GlobalFontList() : AThemeList("font") {}

    /// An unknown key is logged, and gives null.
    std::shared_ptr<DynamicFont> GetFont(std::string_view key) const;

private:
    struct OverrideFontSet {
        static void Describe(Type<OverrideFontSet>& type);

        std::string Name;
        Entries<std::shared_ptr<DynamicFont>> Overrides;
    };

    std::vector<std::string> OverrideSetNames() const override;

    Entries<std::shared_ptr<DynamicFont>> m_defaultFonts;
    std::vector<OverrideFontSet> m_overrideFontSets;
};

}  // namespace Ombrel::UI
