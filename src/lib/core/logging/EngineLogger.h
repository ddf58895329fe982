#pragma once

#include "lib/core/logging/ILogger.h"

namespace Ombrel::Core::Logging {

/// Writes each message to the engine's console as "[Category]<12:34:56.789> message".
class EngineLogger final : public ILogger {
public:
    void Write(LogLevel level, std::string_view message) override;
};

namespace EngineLog {

/// The id of the named category, which gets a placeholder console logger unless it has one.
int CreateCategory(std::string_view name, LogLevel levels = LogLevel::NoVerbose);

}  // namespace EngineLog

}  // namespace Ombrel::Core::Logging
