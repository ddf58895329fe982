#pragma once

#include "engine/base/Files.h"
#include "lib/storage/io/IKeyValueSaveFileStream.h"

namespace Ombrel::Core::KVS::IO {

/// A save in the file NAME.sav, with NAME.sav.bak as its backup and NAME.sav.tmp for staging.
class KeyValueSaveFileStream final : public IKeyValueSaveFileStream {
public:
    static constexpr std::string_view EXTENSION = ".sav";

    explicit KeyValueSaveFileStream(std::string_view fileName, const Files::Path& basePath = Files::DataFolder());

    bool Exists() const override;
    bool BackupExists() const override;
    std::string Read() const override;
    std::string ReadBackup() const override;
    void Write(std::string_view bytes) override;
    void DeleteFile() override;

private:
    Files::Path m_filePath;
};

}  // namespace Ombrel::Core::KVS::IO
