#pragma once

#include <functional>

#include "engine/base/Bytes.h"
#include "engine/base/Enum.h"
#include "lib/storage/legacy/Command.h"

namespace Ombrel::Core::Storage {

enum class JournalReadEndState {
    /// A failure, of the reading or of a command, ended the replay.
    Unknown,
    Success,
    WrongVersion,
    FileNotFound,
    FailedAtMarker,
    FailedHashMarker,
    FailedNewLineMarker,
    FailedInvalidHash,
};
VELMORA_ENUM(JournalReadEndState, Unknown, Success, WrongVersion, FileNotFound, FailedAtMarker, FailedHashMarker,
             FailedNewLineMarker, FailedInvalidHash)

/// The bytes of the legacy store's file: a header, then a record for each command. A keyed digest ties each record to
/// its ordinal, so the replay stops at the first one that was changed, moved or lost.
namespace Journal {

/// "KV", then version 1.
inline constexpr std::string_view Header("KV\1\0", 4);

struct Replay {
    JournalReadEndState endState = JournalReadEndState::Unknown;
    /// How many commands were carried out, of those how many the store knows, and where the last of them (or else the
    /// header) ends in the file.
    int commandCount = 0;
    int handled = 0;
    std::size_t acceptedLength = 0;
    /// Where the reading stopped, which may lie inside a damaged record.
    std::size_t readLength = 0;
    std::size_t fileLength = 0;
    std::string lastReadKey;
    /// The kind and message of what ended the replay, if anything did.
    std::string failure;
};

std::string Record(const Command& command, int ordinal);

/// A 32-bit number seven bits at a time, lowest first, as the journal writes its counts and lengths. Unlike a bundle's
/// counts, five bytes that all go on, or the end of the data, read as 0: the record then fails at its next marker.
int32_t ReadCompressedInt32(ByteReader& reader);

/// Hands each sound command to `execute`, until the file ends, or is damaged, or `execute` throws.
Replay ExecuteCommands(std::string_view file, const std::function<void(const Command&)>& execute);

}  // namespace Journal

}  // namespace Ombrel::Core::Storage
