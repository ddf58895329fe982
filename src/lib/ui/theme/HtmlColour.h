#pragma once

#include "engine/base/Maths.h"

#include <optional>
#include <string_view>

namespace Ombrel::UI {

/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour's name, such as "red".
std::optional<Colour> ParseHtmlColour(std::string_view text);

}  // namespace Ombrel::UI
