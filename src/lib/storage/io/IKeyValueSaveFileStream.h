#pragma once

#include <string>
#include <string_view>

namespace Ombrel::Core::KVS::IO {

/// Where a save and its backup are kept. Reading and writing throw when they fail.
class IKeyValueSaveFileStream {
public:
    virtual ~IKeyValueSaveFileStream() = default;

    virtual bool Exists() const = 0;
    virtual bool BackupExists() const = 0;
    virtual std::string Read() const = 0;
    virtual std::string ReadBackup() const = 0;
    /// All or nothing. What it replaces becomes the backup.
    virtual void Write(std::string_view bytes) = 0;
    virtual void DeleteFile() = 0;
};

}  // namespace Ombrel::Core::KVS::IO
