/*
 * Turns a colour's name or hex text into a colour by mapping names to hex and leaving the parsing
 * to Colour::FromHex.
 */
#include "lib/ui/theme/HtmlColour.h"

#include "engine/base/Strings.h"

#include <map>

namespace Ombrel::UI {

std::optional<Colour> ParseHtmlColour(std::string_view text) {
    static const std::map<std::string_view, std::string_view> named = {
        {"aqua", "#00FFFF"},   {"black", "#000000"},   {"blue", "#0000FF"},    {"brown", "#A52A2A"},
        {"cyan", "#00FFFF"},   {"fuchsia", "#FF00FF"}, {"gray", "#808080"},    {"green", "#008000"},
        {"grey", "#808080"},   {"lime", "#00FF00"},    {"magenta", "#FF00FF"}, {"maroon", "#800000"},
        {"navy", "#000080"},   {"olive", "#808000"},   {"orange", "#FFA500"},  {"purple", "#800080"},
        {"red", "#FF0000"},    {"silver", "#C0C0C0"},  {"teal", "#008080"},    {"white", "#FFFFFF"},
        {"yellow", "#FFFF00"},
    };
    // Only the lookup is in lower case: "Red" finds "#FF0000", while text outside the table goes
    // to FromHex unchanged.
    const auto found = named.find(Strings::ToLower(text));
    return Colour::FromHex(found != named.end() ? found->second : text);
}

}  // namespace Ombrel::UI
