#pragma once

#include "lib/ui/theme/AThemeList.h"

namespace Ombrel::UI {

struct MasterColour {
    /// A colour, or a map of `colour` and `overrideAlpha`.
    static MasterColour FromData(const DataNode& node);

    /// With the alpha that its user would have, unless it brings its own.
    ::Colour Over(float defaultAlpha) const { return OverrideAlpha ? Colour : Colour.WithAlpha(defaultAlpha); }

    ::Colour Colour{1, 0, 1, 1};
    bool OverrideAlpha = true;
    /// Empty for the magenta that stands in for an unknown key.
    std::string Key;
};

/// The colours that markup and master-colour items name while the game runs: every colour of config/Palette, and any
/// that config/MasterColourList adds. An opaque palette colour leaves the alpha to its user.
class MasterColourList : public AThemeList {
public:
    static void Describe(Type<MasterColourList>& type);
    /// Null when the game had none as this was first asked.
    static std::shared_ptr<MasterColourList> Instance();

    MasterColourList() : AThemeList("colour") {}
    void OnLoaded() override;

    bool HasColour(std::string_view colourKey) const { return m_masterColours.contains(colourKey); }
    /// An unknown key is logged, and gives magenta.
    MasterColour GetColour(std::string_view colourKey) const;

private:
    struct OverrideColourList {
        static void Describe(Type<OverrideColourList>& type);

        std::string Name;
        Entries<MasterColour> Overrides;
    };

    std::vector<std::string> OverrideSetNames() const override;
    /// The custom styles that take their colour from here resolve it again.
    void OnOverrideChanging() override;

    Entries<MasterColour> m_masterColours;
    std::vector<OverrideColourList> m_overrideColourSets;
};

}  // namespace Ombrel::UI
