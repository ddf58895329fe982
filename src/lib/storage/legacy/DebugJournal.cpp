/*
 * Writes each report as one log line, the type before its text, under the same category name that
 * the replay in Journal.cpp uses for its own messages.
 */
#include "lib/storage/legacy/DebugJournal.h"

#include "lib/core/logging/Log.h"

namespace Ombrel::Core::Storage::DebugJournal {

void LogCustomException(CustomExceptionType type, std::string_view info) {
    constexpr LogCategory JournalCategory{"Journal"};
    const bool lost =
        type == CustomExceptionType::CompactionFailed || type == CustomExceptionType::CompactionMovedBackupFailed;
    Log::Write(lost ? LogLevel::Error : LogLevel::Warning, JournalCategory, "{0}: {1}", type, info);
}

}  // namespace Ombrel::Core::Storage::DebugJournal
