/*
 * Opens a key-value save on an in-memory store whose file is the raw input and whose backup is a
 * well-formed record around it. Opening is the whole test: nothing is compared, so only a crash or
 * an escaped exception counts.
 */
#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "lib/core/logging/EngineLogger.h"
#include "lib/storage/KeyValueSave.h"

using namespace Ombrel::Core;

namespace {

class MemoryStore final : public KVS::IO::IKeyValueSaveFileStream {
public:
    MemoryStore(std::string file, std::string backup) : m_file(std::move(file)), m_backup(std::move(backup)) {}

    bool Exists() const override { return true; }
    bool BackupExists() const override { return true; }
    std::string Read() const override { return m_file; }
    std::string ReadBackup() const override { return m_backup; }
    // The old file becomes the backup: writing B over A leaves B as the file and A as the backup.
    void Write(std::string_view bytes) override { m_backup = std::exchange(m_file, bytes); }
    void DeleteFile() override {}

private:
    std::string m_file;
    std::string m_backup;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Logging::EngineLog::CreateCategory("KVS", Logging::LogLevel::None);
    const std::string input(reinterpret_cast<const char*>(data), size);

    // A fuzzer never guesses a checksum, so the backup is the same input inside a record that has the right one.
    std::string backup;
    ByteWriter writer(backup);
    // The checksum covers the input alone, not the fields written before it.
    writer.Write<uint32_t>(0);
    writer.WriteString(Crypto::ToHex(Crypto::Md5(input)));
    writer.Write<uint32_t>(size);
    writer.WriteBytes(input);

    const KVS::KeyValueSave save(std::make_unique<MemoryStore>(input, backup));
    return 0;
}
