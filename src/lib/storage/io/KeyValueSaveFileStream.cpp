/*
 * Maps a named save onto files in one folder, leaving the replacement of content and the names of
 * the backup and staging files to AtomicSave.
 */
#include "lib/storage/io/KeyValueSaveFileStream.h"

#include "lib/storage/io/AtomicSave.h"

namespace Ombrel::Core::KVS::IO {
namespace {

std::string ReadOrThrow(const Files::Path& file) {
    auto bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Could not read " + file.string());
    return std::move(*bytes);
}

}  // namespace

// The extension is appended, never substituted: a save named slot.1 is kept in slot.1.sav.
KeyValueSaveFileStream::KeyValueSaveFileStream(std::string_view fileName, const Files::Path& basePath)
    : m_filePath(basePath / std::string(fileName).append(EXTENSION)) {}

bool KeyValueSaveFileStream::Exists() const {
    return std::filesystem::exists(m_filePath);
}

bool KeyValueSaveFileStream::BackupExists() const {
    return std::filesystem::exists(AtomicSave::BackupPath(m_filePath));
}

std::string KeyValueSaveFileStream::Read() const {
    return ReadOrThrow(m_filePath);
}

std::string KeyValueSaveFileStream::ReadBackup() const {
    return ReadOrThrow(AtomicSave::BackupPath(m_filePath));
}

void KeyValueSaveFileStream::Write(std::string_view bytes) {
    AtomicSave::Write(m_filePath, bytes);
}

void KeyValueSaveFileStream::DeleteFile() {
    // The backup goes first: left alone by an interruption, it would be restored at the next start.
    std::filesystem::remove(AtomicSave::BackupPath(m_filePath));
    // Removing a file that is not there is no error, so an interrupted deletion can simply be run
    // again. The save itself goes last.
    std::filesystem::remove(AtomicSave::StagingPath(m_filePath));
    std::filesystem::remove(m_filePath);
}

}  // namespace Ombrel::Core::KVS::IO
