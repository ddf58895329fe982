#pragma once

#include <typeinfo>

#include "lib/storage/data/KVSDictionary.h"

namespace Ombrel::Core::KVS::Data {

/// What one record of the save file holds.
class IKVSChunk : public IKVSTrackModifications {
public:
    /// Afterwards the chunk counts as unmodified. The bytes last until the chunk's next `ToBytes` or `Load`.
    virtual std::string_view ToBytes(bool forceReserialize = false) = 0;
    /// Throws MalformedData, and changes nothing, when the bytes are malformed.
    virtual void Load(std::string_view data) = 0;
};

/// The standard chunk: one dictionary. While that is unmodified, its bytes are the very ones last loaded or made.
class KVSChunk : public IKVSChunk {
public:
    KVSDictionary& Data() { return m_data; }

    std::string_view ToBytes(bool forceReserialize = false) override;
    void Load(std::string_view data) override;
    bool IsModified() const override { return m_data.IsModified(); }
    void SetModified(bool modified) override { m_data.SetModified(modified); }

private:
    KVSDictionary m_data;
    std::string m_lastSerialized;
};

/// A record of some other chunk class. Until someone asks for it as that class, its bytes pass through untouched.
class KVSCustomChunk final : public IKVSChunk {
public:
    template <std::derived_from<IKVSChunk> T>
    T& Parse() {
        if (!m_customParser) Adopt(std::make_unique<T>());
        auto* parsed = dynamic_cast<T*>(m_customParser.get());
        if (!parsed) ThrowWrongClass(typeid(T));
        return *parsed;
    }

    std::string_view ToBytes(bool forceReserialize = false) override;
    void Load(std::string_view data) override;
    bool IsModified() const override { return m_customParser && m_customParser->IsModified(); }
    void SetModified(bool modified) override;

private:
    void Adopt(std::unique_ptr<IKVSChunk> parser);
    [[noreturn]] void ThrowWrongClass(const std::type_info& expected) const;

    std::unique_ptr<IKVSChunk> m_customParser;
    std::string m_loadedBytes;
};

}  // namespace Ombrel::Core::KVS::Data
