/*
 * Gives records back as bytes, from the parsed form when it has changed and otherwise from the
 * bytes kept from the last load or write.
 */
#include "lib/storage/data/KVSChunk.h"

#include "lib/storage/data/KVSSerializer.h"

namespace Ombrel::Core::KVS::Data {

std::string_view KVSChunk::ToBytes(bool forceReserialize) {
    if (forceReserialize || m_lastSerialized.empty() || IsModified()) {
        m_data.LayOut();
        m_lastSerialized = KVSSerializer::Serialize(m_data);
        // Cleared only after `Serialize` returns, so a chunk whose writing throws keeps its
        // modified flags.
        SetModified(false);
    }
    return m_lastSerialized;
}

void KVSChunk::Load(std::string_view data) {
    // Parsed first, because a throw here must leave the old data and bytes as they are.
    m_data = KVSSerializer::Deserialize(data);
    m_lastSerialized = data;
}

std::string_view KVSCustomChunk::ToBytes(bool forceReserialize) {
    return m_customParser ? m_customParser->ToBytes(forceReserialize) : m_loadedBytes;
}

void KVSCustomChunk::Load(std::string_view data) {
    if (m_customParser) m_customParser->Load(data);
    m_loadedBytes = data;
}

void KVSCustomChunk::SetModified(bool modified) {
    if (m_customParser) m_customParser->SetModified(modified);
}

void KVSCustomChunk::Adopt(std::unique_ptr<IKVSChunk> parser) {
    // Loaded before it is adopted, so that malformed bytes leave the record unparsed and still
    // passing through.
    if (!m_loadedBytes.empty()) parser->Load(m_loadedBytes);
    m_customParser = std::move(parser);
}

void KVSCustomChunk::ThrowWrongClass(const std::type_info& expected) const {
    const auto& found = *m_customParser;
    throw KVSTypeException(std::string_view(expected.name()), std::string_view(typeid(found).name()));
}

}  // namespace Ombrel::Core::KVS::Data
