#pragma once

#include "engine/base/Maths.h"

#include <optional>
#include <string_view>

namespace Ombrel::UI {

/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour's name. Names are matched in lower case only, which
/// leaves "Teal" free to be a colour of the theme.
std::optional<Colour> ParseHtmlColour(std::string_view text);

} // namespace Ombrel::UI
