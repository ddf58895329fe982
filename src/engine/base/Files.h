#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole files, and the folders the game lives in. Bytes travel in `std::string`.
namespace Files {

using Path = std::filesystem::path;

std::optional<std::string> Read(const Path& file);
/// Creates the folders on the way, and replaces the file in one step with an owner-only one. Does not wait for the
/// disk.
bool Write(const Path& file, std::string_view bytes);
/// As `Write`, and returns once the file and its name are on the disk, so that a crash leaves the old file or the new.
bool WriteDurably(const Path& file, std::string_view bytes);
bool Append(const Path& file, std::string_view bytes);

/// Where saves and everything else the game writes go: `$XDG_DATA_HOME/velmora` unless set. Created owner-only.
const Path& DataFolder();
void SetDataFolder(Path folder);

/// The baked content: `$VELMORA_CONTENT`, or else the `content` folder of the build that holds this program.
Path ContentFolder();

/// Keeps a folder for this process alone while it lives; the lock ends with the process, however that ends.
class FolderLock {
public:
    /// Throws `std::runtime_error` with `inUse` when another process holds the folder.
    FolderLock(const Path& folder, std::string_view inUse);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int m_file;
};

/// A fresh private folder that goes, with what is in it, when this object does.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& GetPath() const { return m_path; }
    Path operator/(const Path& name) const { return m_path / name; }

private:
    Path m_path;
};

}  // namespace Files
