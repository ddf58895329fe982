/*
 * Writes and reads many files as one string: a magic word, the length and CRC of the body, then
 * the body, with a list of paths and sizes ahead of the joined contents. Both loaders set
 * m_storage before they call Open, which checks the CRC and fills m_files with views into that
 * storage. Those views hold only as long as the storage does, and Read copies what it hands out.
 */
#include "engine/bundles/AssetBundle.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"

namespace {

constexpr std::string_view Magic = "VELBNDL1";

struct Envelope {
    uint32_t crc;
    std::string_view body;
};

Envelope ReadEnvelope(std::string_view bytes) {
    ByteReader reader(bytes);
    if (reader.Take(Magic.size()) != Magic) throw MalformedData("it is not an asset bundle");
    const auto length = reader.Read<uint64_t>();
    // Braced initialisers run left to right, so the CRC is read before the body is taken, in the
    // order that Pack writes them.
    return {reader.Read<uint32_t>(), reader.Take(length)};
}

}  // namespace

std::string AssetBundle::Pack(const FileMap& files) {
    std::string body;
    ByteWriter bodyWriter(body);
    bodyWriter.WriteCount(files.size());
    for (const auto& [path, contents] : files) {
        bodyWriter.WriteString(path);
        bodyWriter.WriteCount(contents.size());
    }
    // Going through the same map again gives the order of the list above, which is all that ties
    // contents to paths: for a = xyz and b = hi the list says 3 and 2, and the bytes are xyzhi.
    for (const auto& [path, contents] : files) body += contents;

    std::string bytes(Magic);
    ByteWriter writer(bytes);
    writer.Write<uint64_t>(body.size());
    writer.Write<uint32_t>(Crypto::Crc32(body));
    return bytes + body;
}

uint32_t AssetBundle::CrcOf(std::string_view bytes) {
    return ReadEnvelope(bytes).crc;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, uint32_t crc) {
    const auto storage = std::make_shared<const std::string>(std::move(bytes));
    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_storage = storage;
    // The views are taken once the string is in its final place, since moving a short string would
    // move its characters.
    bundle->Open(*storage, crc, true);
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const Files::Path& file, uint32_t crc) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw MalformedData("its file cannot be opened");
    const auto size = static_cast<std::size_t>(lseek(descriptor, 0, SEEK_END));
    // An empty file fails here too, because mmap refuses a length of zero.
    void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (address == MAP_FAILED) throw MalformedData("its file cannot be read");

    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_storage = std::shared_ptr<void>(address, [size](void* mapped) { munmap(mapped, size); });
    bundle->Open({static_cast<const char*>(address), size}, crc, crc != 0);
    return bundle;
}

std::optional<std::string> AssetBundle::Read(std::string_view path) const {
    const auto file = m_files.find(path);
    return file == m_files.end() ? std::nullopt : std::optional<std::string>(file->second);
}

void AssetBundle::Open(std::string_view bytes, uint32_t crc, bool checkContents) {
    const auto envelope = ReadEnvelope(bytes);
    if ((crc != 0 && crc != envelope.crc) || (checkContents && Crypto::Crc32(envelope.body) != envelope.crc)) {
        throw MalformedData("its CRC does not match");
    }

    ByteReader reader(envelope.body);
    std::vector<std::pair<std::string_view, std::size_t>> sizes;
    for (auto left = reader.ReadCount(); left > 0; --left) {
        const auto path = reader.ReadString();
        sizes.emplace_back(path, reader.ReadCount());
    }
    // The contents start only where the list ends, so the whole list is read first. A repeated
    // path keeps its last contents.
    for (const auto& [path, size] : sizes) m_files[path] = reader.Take(size);
}
