/*
 * Builds the table of master colours and answers lookups by key. OnLoaded adds the palette to the
 * entries described from the list's own asset. GetColour searches the result through the base
 * class's Find, active set first.
 */
#include "lib/ui/theme/MasterColourList.h"

#include "engine/assets/Type.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/ui/LogID.h"
#include "lib/ui/theme/CustomStylesList.h"

namespace Ombrel::UI {

VELMORA_TYPE(MasterColourList)

MasterColour MasterColour::FromData(const DataNode& node) {
    if (!node.IsMap()) {
        // A plain colour counts as bringing its own alpha, even when opaque; the map form must say
        // which.
        return {Values::ReadColour(node), true, node.Key()};
    }
    node.AllowOnly({"colour", "overrideAlpha"});
    return {Values::ReadColour(node.Require("colour")), node.Require("overrideAlpha").AsBool(), node.Key()};
}

void MasterColourList::OverrideColourList::Describe(Type<OverrideColourList>& type) {
    type.Required("name", &OverrideColourList::Name).Required("overrideColours", &OverrideColourList::Overrides);
}

void MasterColourList::Describe(Type<MasterColourList>& type) {
    type.Optional("masterColours", &MasterColourList::m_masterColours)
        .Optional("overrideColourSets", &MasterColourList::m_overrideColourSets);
}

std::shared_ptr<MasterColourList> MasterColourList::Instance() {
    return KeptInstance<MasterColourList>();
}

void MasterColourList::OnLoaded() {
    const auto palette = Assets::ReadData("config/Palette");
    for (const DataNode& entry : palette->Items()) {
        const Colour colour = entry.AsColour();
        // An entry already under that key is kept, so the list's own colour wins over the
        // palette's. A palette alpha of 0.5 sets OverrideAlpha, while an alpha of 1 leaves it
        // false.
        m_masterColours.emplace(entry.Key(), MasterColour{colour, colour.a < 1, entry.Key()});
    }
}

MasterColour MasterColourList::GetColour(std::string_view colourKey) const {
    if (const MasterColour* colour = Find(colourKey, m_masterColours, m_overrideColourSets)) {
        return *colour;
    }
    Log::Warning(LogID::UI, "Couldn't find Colour: {0}", colourKey);
    return {};
}

void MasterColourList::OnOverrideChanging() {
    // This runs before the event, so that a listener asking for a style gets no colour from the
    // former set.
    if (const auto styles = CustomStylesList::Instance()) styles->InvalidateColourCache();
}

std::vector<std::string> MasterColourList::OverrideSetNames() const {
    std::vector<std::string> names;
    std::ranges::transform(m_overrideColourSets, std::back_inserter(names), &OverrideColourList::Name);
    return names;
}

}  // namespace Ombrel::UI
