#pragma once

#include <string>

namespace Server {

/// Gives back a name for a club or a cat as it is kept (see `PrintableName`). Throws `BadArgument` when it shows
/// nothing or hides something, or is longer than the client allows.
std::string CheckedName(const std::string& name);

}  // namespace Server
