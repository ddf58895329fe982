/*
 * Reads and writes whole files through POSIX calls, and holds the process-wide data folder.
 * `Write` and `WriteDurably` fill a staging file and rename it over the target, so a reader finds
 * the old bytes or the new, while `Append` adds to the file itself. These report failure by their
 * result, whereas the constructors of the lock and the temporary folder throw.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace Files {
namespace {

Path s_dataFolder;

// Takes over the descriptor and closes it. A negative one, from a failed `open`, counts as a
// failed write.
bool WriteAndClose(int descriptor, std::string_view bytes, bool durably = false) {
    if (descriptor < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        // A call may write only part of the bytes, so the loop goes on with the rest; EINTR means
        // a signal came before any were written.
        if (written < 0 && errno != EINTR) break;
        if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
    }
    const bool flushed = !durably || fsync(descriptor) == 0;
    // `close` stands first so that an earlier failure cannot skip it. Bytes left over mean that
    // the loop broke off.
    return close(descriptor) == 0 && flushed && bytes.empty();
}

void CreateParents(const Path& path) {
    std::error_code reportedByTheWrite;
    std::filesystem::create_directories(path.parent_path(), reportedByTheWrite);
}

// A rename changes the folder rather than the file, so the new name is sure to survive a crash
// only after this.
bool FlushFolder(const Path& folder) {
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool flushed = fsync(descriptor) == 0;
    return close(descriptor) == 0 && flushed;
}

bool Replace(const Path& file, std::string_view bytes, bool durably) {
    CreateParents(file);
    // Next to the target, because `rename` cannot cross file systems. `mkostemp` replaces the X's
    // in place and creates the file for its owner only.
    std::string staging = file.string() + ".XXXXXX";
    const int descriptor = mkostemp(staging.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    // The bytes are flushed before the rename; otherwise a crash could leave the new name on
    // incomplete contents.
    if (WriteAndClose(descriptor, bytes, durably) && rename(staging.c_str(), file.c_str()) == 0) {
        return !durably || FlushFolder(file.parent_path());
    }
    unlink(staging.c_str());
    return false;
}

Path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "velmora";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/velmora";
}

}  // namespace

std::optional<std::string> Read(const Path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool Write(const Path& file, std::string_view bytes) {
    return Replace(file, bytes, false);
}

bool WriteDurably(const Path& file, std::string_view bytes) {
    return Replace(file, bytes, true);
}

bool Append(const Path& file, std::string_view bytes) {
    CreateParents(file);
    return WriteAndClose(open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR), bytes);
}

const Path& DataFolder() {
    if (s_dataFolder.empty()) SetDataFolder(DefaultDataFolder());
    return s_dataFolder;
}

void SetDataFolder(Path folder) {
    // A trailing slash is dropped: "/a/b/" becomes "/a/b". `CreateParents` then makes only "/a",
    // and `mkdir` makes "b" with owner-only rights.
    s_dataFolder = std::filesystem::absolute(folder.has_filename() ? folder : folder.parent_path());
    CreateParents(s_dataFolder);
    mkdir(s_dataFolder.c_str(), S_IRWXU);
}

Path ContentFolder() {
    // For "/x/build/debug/bin/game" the three parents lead to "/x/build", which gives
    // "/x/build/content".
    if (const char* folder = std::getenv("VELMORA_CONTENT")) return folder;
    // Programs lie in build/<preset>/bin.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "content";
}

FolderLock::FolderLock(const Path& folder, std::string_view inUse)
    : m_file(open((folder / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600)) {
    if (m_file < 0) throw std::runtime_error("Cannot write to " + folder.string() + ".");
    if (flock(m_file, LOCK_EX | LOCK_NB) == 0) return;
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    close(m_file);
    throw std::runtime_error(std::string(inUse));
}

FolderLock::~FolderLock() {
    close(m_file);
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "velmora-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "Creating " + pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code `remove_all` reports failures without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace Files
