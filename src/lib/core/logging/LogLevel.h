#pragma once

#include "engine/base/Enum.h"

namespace Ombrel::Core::Logging {

/// A message has exactly one of the five levels; a filter is any set of them.
enum class LogLevel {
    None = 0,
    Verbose = 1,
    Info = 2,
    Warning = 4,
    Error = 8,
    Exception = 16,
    NoVerbose = 30,
    All = 31,
};
VELMORA_ENUM(LogLevel, None, Verbose, Info, Warning, Error, Exception, NoVerbose, All)

constexpr bool Includes(LogLevel filter, LogLevel level) {
    return (static_cast<int>(filter) & static_cast<int>(level)) != 0;
}

}  // namespace Ombrel::Core::Logging
