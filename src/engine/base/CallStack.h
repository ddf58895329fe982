#pragma once

#include <string>

namespace CallStack {

/// The functions that led here, innermost first, one to a line, as the platform names them.
std::string Text();

}  // namespace CallStack
