#pragma once

#include "engine/text/Font.h"
#include "lib/ui/theme/MasterColourList.h"

namespace Ombrel::UI {

/// The spans that markup names with `<cs=Name>`, from config/CustomStylesList.
class CustomStylesList : public Asset {
public:
    struct Style {
        ::FontStyle FontStyle = FontStyle::Normal;
        float FontScale = 1;
        MasterColour Colour{.OverrideAlpha = false};
    };

    static void Describe(Type<CustomStylesList>& type);
    /// Null while the game has none; asked afresh each time, so that a list that comes later is found.
    static std::shared_ptr<CustomStylesList> Instance();

    bool HasStyle(std::string_view key) const { return m_customStyles.contains(key); }
    /// In the colour that the theme now gives it. An unknown key gives plain magenta.
    Style GetStyle(std::string_view key) const;
    /// A style keeps the colour it resolved to until this, which every change of the colours' override set calls.
    void InvalidateColourCache();

private:
    struct CustomStyle {
        static void Describe(Type<CustomStyle>& type);

        ::FontStyle FontStyle = FontStyle::Normal;
        float FontScale = 1;
        std::string Colour;  ///< An HTML colour, or a master colour's key.
        mutable std::optional<MasterColour> ColourCache;
    };

    std::map<std::string, CustomStyle, std::less<>> m_customStyles;
};

}  // namespace Ombrel::UI
