#pragma once

#include "engine/base/Event.h"
#include "lib/storage/data/KVSChunk.h"
#include "lib/storage/io/IKeyValueSaveFileStream.h"

namespace Ombrel::Core::KVS {

using Data::KVSDictionary;
using Data::KVSList;
using Data::KVSTypeException;

/// A save file of numbered chunks, each a dictionary of typed values. It loads when it is made, restoring the backup
/// if the file is damaged or missing, and writes only when an owner calls `Save`. Main thread only.
class KeyValueSave {
public:
    using Key = std::string_view;
    using ChunkId = uint16_t;

    static constexpr ChunkId DEFAULT_CHUNK = 0;

    /// The report of a failed write.
    struct KeyValueIOException {
        std::string Error;
        /// Record ids, and the bytes that each needed.
        std::vector<std::pair<uint32_t, int>> ChunkSizes;
    };

    explicit KeyValueSave(std::unique_ptr<IO::IKeyValueSaveFileStream> fileStream);

    /// Does nothing while there are unsaved modifications, unless forced.
    void Load(bool forceLoad = false);
    /// A failure is logged and raised as `WriteException`; the old file stays whole and the changes stay unsaved.
    void Save();
    /// For a caller that may only have written what was there already, which `Save` warns about.
    void SaveIfModified() {
        if (HasUnsavedModifications()) Save();
    }
    bool HasUnsavedModifications() const;

    void EraseChunk(ChunkId chunk, bool autoSave);
    void EraseAll(bool autoSave);
    /// Removes the files, not what is in memory.
    void DeleteFile();

    /// Takes in another store's records, up to the first damaged one.
    void LoadFrom(IO::IKeyValueSaveFileStream& stream);
    /// Errors reach the caller.
    void SaveTo(IO::IKeyValueSaveFileStream& stream);

    /// The chunk's dictionary, made empty if it is new. The accessors below are shorthand for its own.
    KVSDictionary& Chunk(ChunkId chunk = DEFAULT_CHUNK) { return m_chunks[chunk].Data(); }

    bool ContainsKey(Key key, ChunkId chunk = DEFAULT_CHUNK) { return Chunk(chunk).ContainsKey(key); }
    void RemoveKey(Key key, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).RemoveKey(key); }

    bool GetBool(Key key, bool defaultValue = false, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetBool(key, defaultValue);
    }
    uint8_t GetByte(Key key, uint8_t defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetByte(key, defaultValue);
    }
    int16_t GetShort(Key key, int16_t defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetShort(key, defaultValue);
    }
    uint16_t GetUShort(Key key, uint16_t defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetUShort(key, defaultValue);
    }
    int32_t GetInt(Key key, int32_t defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetInt(key, defaultValue);
    }
    uint32_t GetUInt(Key key, uint32_t defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetUInt(key, defaultValue);
    }
    int64_t GetLong(Key key, int64_t defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetLong(key, defaultValue);
    }
    uint64_t GetULong(Key key, uint64_t defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetULong(key, defaultValue);
    }
    float GetFloat(Key key, float defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetFloat(key, defaultValue);
    }
    double GetDouble(Key key, double defaultValue = 0, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetDouble(key, defaultValue);
    }
    Data::Decimal GetDecimal(Key key, Data::Decimal defaultValue = {}, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetDecimal(key, defaultValue);
    }
    DateTime GetDateTime(Key key, DateTime defaultValue = {}, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetDateTime(key, defaultValue);
    }
    std::string GetString(Key key, std::string_view defaultValue = {}, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetString(key, defaultValue);
    }
    std::shared_ptr<KVSDictionary> GetDictionary(Key key, bool createIfDoesntExist = false,
                                                 ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetDictionary(key, createIfDoesntExist);
    }
    std::shared_ptr<KVSList> GetList(Key key, bool createIfDoesntExist = false, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).GetList(key, createIfDoesntExist);
    }

    void SetBool(Key key, bool value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetBool(key, value); }
    void SetByte(Key key, uint8_t value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetByte(key, value); }
    void SetShort(Key key, int16_t value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetShort(key, value); }
    void SetUShort(Key key, uint16_t value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetUShort(key, value); }
    void SetInt(Key key, int32_t value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetInt(key, value); }
    void SetUInt(Key key, uint32_t value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetUInt(key, value); }
    void SetLong(Key key, int64_t value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetLong(key, value); }
    void SetULong(Key key, uint64_t value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetULong(key, value); }
    void SetFloat(Key key, float value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetFloat(key, value); }
    void SetDouble(Key key, double value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetDouble(key, value); }
    void SetDecimal(Key key, Data::Decimal value, ChunkId chunk = DEFAULT_CHUNK) {
        Chunk(chunk).SetDecimal(key, value);
    }
    void SetDateTime(Key key, DateTime value, ChunkId chunk = DEFAULT_CHUNK) { Chunk(chunk).SetDateTime(key, value); }
    void SetString(Key key, std::string_view value, ChunkId chunk = DEFAULT_CHUNK) {
        Chunk(chunk).SetString(key, value);
    }
    std::shared_ptr<KVSDictionary> SetDictionary(Key key, std::shared_ptr<KVSDictionary> value,
                                                 ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).SetDictionary(key, std::move(value));
    }
    std::shared_ptr<KVSList> SetList(Key key, std::shared_ptr<KVSList> value, ChunkId chunk = DEFAULT_CHUNK) {
        return Chunk(chunk).SetList(key, std::move(value));
    }

    /// A chunk whose bytes belong to the chunk class `T`. Ids start at 1.
    template <class T>
    T& GetCustomChunk(ChunkId customChunkId) {
        return CustomChunk(customChunkId).Parse<T>();
    }

    Event<KeyValueIOException> WriteException;

private:
    Data::KVSCustomChunk& CustomChunk(ChunkId customChunkId);
    std::vector<std::pair<uint32_t, Data::IKVSChunk*>> ChunksByRecordId();
    /// False at the first damaged record, or for a file that cannot be read; the records before it stay loaded.
    bool ReadFile(std::string (IO::IKeyValueSaveFileStream::*read)() const);
    bool ReadRecords(std::string_view file);
    std::string WriteRecords();
    void RestoreBackup();
    void ReportFailedWrite(std::string error);

    std::unique_ptr<IO::IKeyValueSaveFileStream> m_fileStream;
    std::map<ChunkId, Data::KVSChunk> m_chunks;
    std::map<ChunkId, Data::KVSCustomChunk> m_customChunks;
    /// For what the chunks cannot know: an erasure, a restore, a write that failed.
    bool m_isModified = false;
};

}  // namespace Ombrel::Core::KVS
