#pragma once

#include <map>

#include "engine/assets/Content.h"

/// Many baked files in one. It begins with its own length and the CRC of what follows, then lists its files' paths and
/// sizes, then holds their bytes. Mount it in `Content` to load assets from it.
class AssetBundle final : public IContentSource {
public:
    using FileMap = std::map<std::string, std::string>;

    static std::string Pack(const FileMap& files);
    /// The CRC that a bundle's bytes declare.
    static uint32_t CrcOf(std::string_view bytes);

    /// These two throw MalformedData for anything but a sound bundle, which must also have the CRC `crc` unless that
    /// is 0. Bytes beyond the bundle's own length are ignored.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, uint32_t crc = 0);
    /// Maps the file instead of reading it. Without a `crc` only its list of files is checked, so opening costs little.
    static std::shared_ptr<AssetBundle> LoadFromFile(const Files::Path& file, uint32_t crc = 0);

    bool Contains(std::string_view path) const override { return m_files.contains(path); }
    std::optional<std::string> Read(std::string_view path) const override;

private:
    void Open(std::string_view bytes, uint32_t crc, bool checkContents);

    std::shared_ptr<const void> m_storage;
    std::map<std::string_view, std::string_view> m_files;
};
