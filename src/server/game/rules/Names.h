#pragma once

#include <string>

namespace Server {

/// Gives back a name for a club or a cat. Throws `BadArgument` when it shows nothing or hides something (see
/// `IsPrintableName`), or is longer than the client allows.
const std::string& CheckedName(const std::string& name);

}  // namespace Server
