#pragma once

#include "engine/base/Files.h"

/// Replaces a file so that neither a crash nor a power cut can leave half of it.
namespace Ombrel::Core::AtomicSave {

Files::Path BackupPath(const Files::Path& destination);
Files::Path StagingPath(const Files::Path& destination);

/// The bytes are on the disk, in an owner-only file, when this returns; the replaced file has become the backup.
/// Throws std::system_error.
void Write(const Files::Path& destination, std::string_view bytes);

}  // namespace Ombrel::Core::AtomicSave
