#include "lib/storage/KeyValueSave.h"

#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "lib/core/logging/LogID.h"

namespace Ombrel::Core::KVS {
namespace {

/// A custom chunk's record id is its own id, shifted clear of the standard ones.
constexpr int CUSTOM_BITSHIFT = 16;
constexpr uint32_t CUSTOM_CHUNKS_START = 1 << CUSTOM_BITSHIFT;

}  // namespace

KeyValueSave::KeyValueSave(std::unique_ptr<IO::IKeyValueSaveFileStream> fileStream)
    : m_fileStream(std::move(fileStream)) {
    Load();
}

void KeyValueSave::Load(bool forceLoad) {
    if (!forceLoad && HasUnsavedModifications()) {
        Log::Warning(LogID::KVS, "Attempted to load with local modifications! Did not load data!");
        return;
    }
    const bool exists = m_fileStream->Exists();
    if (exists) {
        const bool intact = ReadFile(&IO::IKeyValueSaveFileStream::Read);
        m_isModified = false;
        if (intact) return;
    }
    if (m_fileStream->BackupExists()) {
        RestoreBackup();
    } else if (exists) {
        EraseAll(true);
        Log::Error(LogID::KVS, "No backup exists! Failed to restore backup,");
    }
}

void KeyValueSave::Save() {
    if (!HasUnsavedModifications()) {
        Log::Warning(LogID::KVS, "Attempted to save with no local modifications, ignoring.");
        return;
    }
    // Making the bytes clears the chunks' own flags, whether or not the bytes reach the disk.
    m_isModified = true;
    const auto file = WriteRecords();
    try {
        m_fileStream->Write(file);
        m_isModified = false;
    } catch (const std::system_error& error) {
        ReportFailedWrite(error.what());
    }
}

bool KeyValueSave::HasUnsavedModifications() const {
    const auto isModified = [](const auto& entry) { return entry.second.IsModified(); };
    return m_isModified || std::ranges::any_of(m_chunks, isModified) || std::ranges::any_of(m_customChunks, isModified);
}

void KeyValueSave::EraseChunk(ChunkId chunk, bool autoSave) {
    m_isModified |= m_chunks.erase(chunk) > 0;
    if (autoSave) Save();
}

void KeyValueSave::EraseAll(bool autoSave) {
    m_isModified |= !m_chunks.empty() || !m_customChunks.empty();
    m_chunks.clear();
    m_customChunks.clear();
    if (autoSave) Save();
}

void KeyValueSave::DeleteFile() {
    m_fileStream->DeleteFile();
}

void KeyValueSave::LoadFrom(IO::IKeyValueSaveFileStream& stream) {
    ReadRecords(stream.Read());
}

void KeyValueSave::SaveTo(IO::IKeyValueSaveFileStream& stream) {
    // A copy elsewhere does not save the changes here.
    m_isModified = HasUnsavedModifications();
    stream.Write(WriteRecords());
}

Data::KVSCustomChunk& KeyValueSave::CustomChunk(ChunkId customChunkId) {
    if (customChunkId == 0) throw std::invalid_argument("Custom chunk ids start at 1");
    return m_customChunks[customChunkId];
}

std::vector<std::pair<uint32_t, Data::IKVSChunk*>> KeyValueSave::ChunksByRecordId() {
    std::vector<std::pair<uint32_t, Data::IKVSChunk*>> chunks;
    for (auto& [id, chunk] : m_chunks) chunks.emplace_back(id, &chunk);
    for (auto& [id, chunk] : m_customChunks) chunks.emplace_back(uint32_t{id} << CUSTOM_BITSHIFT, &chunk);
    return chunks;
}

bool KeyValueSave::ReadFile(std::string (IO::IKeyValueSaveFileStream::*read)() const) {
    // A file that cannot be read counts as damaged: were it to throw, no start would ever get past it.
    std::string file;
    try {
        file = (*m_fileStream.*read)();
    } catch (const std::runtime_error& error) {
        Log::Error(LogID::KVS, "Could not read the save: {0}", error.what());
        return false;
    }
    return ReadRecords(file);
}

bool KeyValueSave::ReadRecords(std::string_view file) {
    try {
        for (ByteReader reader(file); !reader.AtEnd();) {
            const auto id = reader.Read<uint32_t>();
            const auto checksum = Crypto::FromHex(reader.ReadString());
            const auto data = reader.Take(reader.Read<uint32_t>());
            if (checksum != Crypto::Md5(data)) return false;
            if (id < CUSTOM_CHUNKS_START) {
                m_chunks[static_cast<ChunkId>(id)].Load(data);
            } else {
                CustomChunk(static_cast<ChunkId>(id >> CUSTOM_BITSHIFT)).Load(data);
            }
        }
        return true;
    } catch (const MalformedData&) {
        return false;
    }
}

std::string KeyValueSave::WriteRecords() {
    std::string file;
    ByteWriter writer(file);
    for (const auto& [id, chunk] : ChunksByRecordId()) {
        const auto data = chunk->ToBytes();
        writer.Write<uint32_t>(id);
        writer.WriteString(Crypto::ToHex(Crypto::Md5(data)));
        writer.Write<int32_t>(static_cast<int32_t>(data.size()));
        writer.WriteBytes(data);
    }
    return file;
}

void KeyValueSave::RestoreBackup() {
    Log::Warning(LogID::KVS, "Restoring backup!");
    if (!ReadFile(&IO::IKeyValueSaveFileStream::ReadBackup)) {
        EraseAll(true);
        Log::Error(LogID::KVS, "Failed to restore backup file!");
        return;
    }
    Log::Info(LogID::KVS, "Backup restored, saving back to disk.");
    // The first save turns the damaged file into the backup; the second replaces that too.
    for (int pass = 0; pass < 2; ++pass) {
        m_isModified = true;
        Save();
    }
}

void KeyValueSave::ReportFailedWrite(std::string error) {
    Log::Error(LogID::KVS, "Exception when writing to disk! {0}", error);
    KeyValueIOException report{std::move(error)};
    for (const auto& [id, chunk] : ChunksByRecordId()) report.ChunkSizes.emplace_back(id, chunk->ToBytes().size());
    WriteException.Raise(report);
}

}  // namespace Ombrel::Core::KVS
