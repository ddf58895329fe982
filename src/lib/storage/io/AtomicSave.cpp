/*
 * Writes the new content to a staging file, flushes it, and only then lets Commit move it to the
 * destination while the old file turns into the backup. A last flush of the folder makes the
 * renames themselves durable. A failed write or flush of the staging file throws before Commit
 * runs, which leaves the destination as it was.
 */
#include "lib/storage/io/AtomicSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

namespace Ombrel::Core::AtomicSave {
namespace {

class OpenFile {
public:
    OpenFile(const Files::Path& path, int flags)
        : m_path(path), m_descriptor(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
        if (m_descriptor < 0) Fail();
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(m_descriptor); }

    void Write(std::string_view bytes) const {
        // A call may take only part of the bytes, or none when a signal interrupts it; the loop
        // carries on with the rest.
        while (!bytes.empty()) {
            const auto written = write(m_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) Fail();
            if (written > 0) bytes.remove_prefix(written);
        }
    }

    void FlushToDisk() const {
        // Some file systems cannot flush a folder, and say so with EINVAL.
        if (fsync(m_descriptor) != 0 && errno != EINVAL) Fail();
    }

private:
    [[noreturn]] void Fail() const { throw std::system_error(errno, std::generic_category(), m_path.string()); }

    Files::Path m_path;
    int m_descriptor;
};

void Commit(const Files::Path& staging, const Files::Path& destination) {
    // Swapping leaves no moment without the file, and keeps the old backup until the new file is in its place.
    if (renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0) {
        // After the swap the staging name holds the old file, which replaces the previous backup.
        std::filesystem::rename(staging, BackupPath(destination));
        return;
    }
    // Reached when the swap fails, for instance because no destination exists yet.
    if (std::filesystem::exists(destination)) std::filesystem::rename(destination, BackupPath(destination));
    std::filesystem::rename(staging, destination);
}

}  // namespace

Files::Path BackupPath(const Files::Path& destination) {
    return destination.string() + ".bak";
}

Files::Path StagingPath(const Files::Path& destination) {
    return destination.string() + ".tmp";
}

void Write(const Files::Path& destination, std::string_view bytes) {
    const auto staging = StagingPath(destination);
    {
        const OpenFile file(staging, O_WRONLY | O_CREAT | O_TRUNC);
        file.Write(bytes);
        file.FlushToDisk();
    }
    Commit(staging, destination);
    // A bare relative name has no parent path, hence the absolute form.
    OpenFile(std::filesystem::absolute(destination).parent_path(), O_RDONLY | O_DIRECTORY).FlushToDisk();
}

}  // namespace Ombrel::Core::AtomicSave
