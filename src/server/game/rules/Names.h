#pragma once

#include <string>

namespace Server {

/// Gives back a name for a club or a cat. Throws `BadArgument` when it is blank, or longer than the client allows.
const std::string& CheckedName(const std::string& name);

}  // namespace Server
