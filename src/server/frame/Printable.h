#pragma once

#include <string_view>

namespace Server {

/// Whether a name that other players may be shown has something to see and nothing that hides or disguises text:
/// false for ill-formed UTF-8, for a name of nothing but spaces and invisible characters, and for one that holds a
/// control character, a line separator, a direction embedding, override or isolate, or a non-character.
bool IsPrintableName(std::string_view name);

}  // namespace Server
