#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Server {

/// Whether a name that other players may be shown has something to see and nothing that hides or disguises text:
/// false for ill-formed UTF-8, for a name without a visible character that stands on its own (one of nothing but
/// spaces, invisible characters, private-use characters and combining marks), and for one that holds a control
/// character, a line separator,
/// a direction mark, embedding, override or isolate, or a non-character.
bool IsPrintableName(std::string_view name);

/// The name as it is kept: without the direction marks that a keyboard may add, when what is left is printable.
/// The game checks what the player types with it, so that it refuses what the server would.
std::optional<std::string> PrintableName(std::string_view name);

}  // namespace Server
