/*
 * Turns a category's messages into console lines, and gives categories named in code their default
 * logger. `Log` checks the level before it calls `Write`, which therefore doesn't filter again.
 */
#include "lib/core/logging/EngineLogger.h"

#include "engine/base/Console.h"
#include "lib/core/logging/Log.h"

namespace Ombrel::Core::Logging {

void EngineLogger::Write(LogLevel level, std::string_view message) {
    // Without a timestamp the line reads "[Audio] message".
    const auto timestamp = Config().includeTimestamp ? Format("<{0:HH:mm:ss.fff}>", DateTime::Now()) : "";
    const auto line = Format("[{0}]{1} {2}", Config().categoryName, timestamp, message);
    switch (level) {
        case LogLevel::Verbose:
        case LogLevel::Info: Console::Info(line); break;
        case LogLevel::Warning: Console::Warning(line); break;
        case LogLevel::Error:
        case LogLevel::Exception: Console::Error(line); break;
        // `None` and combined filters are not levels of a message, so they print nothing.
        default: break;
    }
}

int EngineLog::CreateCategory(std::string_view name, LogLevel levels) {
    // The placeholder mark lets an authored config that arrives later replace these settings.
    return Log::CreateOrGetCategoryWithLogger<EngineLogger>(
        {.categoryName = std::string(name), .enabledLogLevels = levels, .placeHolder = true});
}

}  // namespace Ombrel::Core::Logging
