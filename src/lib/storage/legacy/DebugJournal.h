#pragma once

#include <string_view>

#include "engine/base/Enum.h"

/// The reports of a journal whose file is not as the store left it. They go to the log: those of a failed compaction
/// as errors, the others as warnings.
namespace Ombrel::Core::Storage::DebugJournal {

enum class CustomExceptionType {
    /// The file holds the marker that starts a compacted journal, but not the one that ends it.
    LoadCompactedFailed,
    /// The reading takes the whole file at once, so it has no window to run past and never sends this.
    WentPastJournalFailurePoint,
    CompactionMovedBackupFailed,
    CompactionFailed,
    /// The replay stopped before the end of the file.
    ReadCommandsFinishedEarly,
    RestoredFromPrevious,
    /// The replay ended in some other way than at the end of the file, or there being none.
    ReadCommandsEndStateFailure,
};
VELMORA_ENUM(CustomExceptionType, LoadCompactedFailed, WentPastJournalFailurePoint, CompactionMovedBackupFailed,
             CompactionFailed, ReadCommandsFinishedEarly, RestoredFromPrevious, ReadCommandsEndStateFailure)

void LogCustomException(CustomExceptionType type, std::string_view info);

}  // namespace Ombrel::Core::Storage::DebugJournal
