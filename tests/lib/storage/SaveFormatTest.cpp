// Reads and writes save files with the stock MessagePack, LZ4 and MD5 libraries alone, as a second implementation of
// the format would, so that the game's own encoder and decoder are checked against something that is not themselves.

#include <lz4.h>
#include <openssl/evp.h>

#include <msgpack.hpp>

#include "lib/storage/DefaultSave.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core::KVS;

// Formats the digest as lowercase hex, two digits a byte, so MD5's 16 bytes become the 32
// characters that the record header announces. The case matters, because ReadRecords compares the
// text itself.
std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr);
    std::string text;
    for (unsigned int i = 0; i < size; ++i) text += fmt::format("{:02x}", digest[i]);
    return text;
}

// Copies the bytes out rather than casting the pointer, since a field in a record can start at any
// offset, aligned or not. The value takes the host's byte order, so this reads little-endian only
// on a little-endian machine. The caller must make sure that at + sizeof(T) stays within the view.
template <class T>
T Little(std::string_view bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

struct OutsideRecord {
    uint32_t id;
    std::string data;
};

/// Splits a save file into its records, checking each checksum as it goes.
std::vector<OutsideRecord> ReadRecords(std::string_view file) {
    std::vector<OutsideRecord> records;
    for (std::size_t at = 0; at < file.size();) {
        // A record is a 4-byte id, one byte for the checksum's length, the checksum, a 4-byte size
        // and the data. With a 32-character checksum the size sits at offset 37 and the data at
        // 41, so 10 bytes of data make a record of 51.
        const auto id = Little<uint32_t>(file, at);
        const auto checksumLength = static_cast<unsigned char>(file[at + 4]);
        EXPECT_EQ(checksumLength, 32u);
        const auto checksum = file.substr(at + 5, checksumLength);
        const auto size = Little<int32_t>(file, at + 5 + checksumLength);
        auto data = std::string(file.substr(at + 9 + checksumLength, size));
        // The checksum covers the data alone, so a damaged id or size shows up only through what
        // it does to the split.
        EXPECT_EQ(checksum, Md5Hex(data)) << "record " << id;
        records.push_back({id, std::move(data)});
        at += 9 + checksumLength + size;
    }
    return records;
}

// The exact inverse of ReadRecords: records go out in the order given, with nothing between them
// or after the last, because the reader carries on until the file's end.
std::string WriteRecords(const std::vector<OutsideRecord>& records) {
    std::string file;
    for (const auto& [id, data] : records) {
        const auto size = static_cast<int32_t>(data.size());
        file.append(reinterpret_cast<const char*>(&id), 4);
        // One raw byte of value 32, not the digits "32".
        file += static_cast<char>(32);
        file += Md5Hex(data);
        file.append(reinterpret_cast<const char*>(&size), 4);
        file += data;
    }
    return file;
}

/// The content of a chunk, from the frame of LZ4 blocks that the game writes.
std::string Decompress(std::string_view data) {
    const auto frame = msgpack::unpack(data.data(), data.size());
    // Refers into memory that the frame's handle owns, so frame has to stay alive through the
    // loop.
    const auto& elements = frame->via.array;
    EXPECT_EQ(frame->type, msgpack::type::ARRAY);
    EXPECT_EQ(elements.ptr[0].type, msgpack::type::EXT);
    EXPECT_EQ(elements.ptr[0].via.ext.type(), 98);

    // The first element's body is a run of MessagePack integers, one uncompressed length per
    // block. Each unpack call moves offset past the integer it read, which keeps the lengths in
    // step with the blocks.
    const auto& lengths = elements.ptr[0].via.ext;
    std::size_t offset = 0;
    std::string content;
    for (uint32_t block = 1; block < elements.size; ++block) {
        const auto length = msgpack::unpack(lengths.data(), lengths.size, offset)->as<int>();
        const auto& bytes = elements.ptr[block].via.bin;
        EXPECT_EQ(elements.ptr[block].type, msgpack::type::BIN);
        const auto start = content.size();
        content.resize(start + length);
        // LZ4 returns the number of bytes written, or a negative number for bad input, so this one
        // comparison catches both corrupt blocks and wrong lengths.
        EXPECT_EQ(LZ4_decompress_safe(bytes.ptr, content.data() + start, static_cast<int>(bytes.size), length), length);
    }
    // No length may be left over without a block.
    EXPECT_EQ(offset, lengths.size);
    return content;
}

/// The entries of a dictionary's map, as [tag, [value]] by key.
std::map<std::string, msgpack::object> Entries(const msgpack::object& dictionary) {
    // A dictionary is an array of one element, the map. The objects returned are shallow copies
    // that point into the unpacked tree, so the caller must keep the root's handle while using
    // them.
    EXPECT_EQ(dictionary.via.array.size, 1u);
    std::map<std::string, msgpack::object> entries;
    for (const auto& [key, value] :
         std::span(dictionary.via.array.ptr[0].via.map.ptr, dictionary.via.array.ptr[0].via.map.size)) {
        entries.emplace(key.as<std::string>(), value);
    }
    return entries;
}

// For the entry [4, [-129]] Tag gives 4 and Held gives -129.
int Tag(const msgpack::object& entry) {
    return entry.via.array.ptr[0].as<int>();
}

// Steps through the inner one-element array. For a nested dictionary, [13, [map]], that inner
// array is itself the form Entries expects, so such an entry is passed on without Held.
const msgpack::object& Held(const msgpack::object& entry) {
    return entry.via.array.ptr[1].via.array.ptr[0];
}

/// A dictionary's content as an outside writer makes it: tags in their shortest integer form.
struct OutsideWriter {
    // Leaves both arrays open: the caller must pack exactly one value next, or everything after it
    // in the map is read out of step. Key("coins", 4) followed by pack(77) gives "coins": [4,
    // [77]].
    void Key(std::string_view key, int tag) {
        packer.pack(std::string(key));
        packer.pack_array(2);
        packer.pack(tag);
        packer.pack_array(1);
    }

    // Declared before the packer, which writes into it and must not outlive it.
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer{buffer};
};

// Produces a bare LZ4 block that doesn't record its uncompressed size, which is why both frame
// forms below store that size themselves. The buffer starts at LZ4's worst case and is then cut to
// what was written.
std::string Compress(std::string_view block) {
    std::string compressed(LZ4_compressBound(static_cast<int>(block.size())), '\0');
    compressed.resize(LZ4_compress_default(block.data(), compressed.data(), static_cast<int>(block.size()),
                                           static_cast<int>(compressed.size())));
    return compressed;
}

/// The frame of blocks, cut at the given places.
std::string Blocks(std::string_view content, std::vector<std::size_t> cuts) {
    // The cuts must ascend, and the content's end closes the last block, so n cuts make n + 1
    // blocks. The test's three cuts make four, the first of a single byte.
    cuts.push_back(content.size());
    msgpack::sbuffer lengths;
    msgpack::packer lengthPacker(lengths);
    std::vector<std::string> blocks;
    for (std::size_t start = 0; const auto end : cuts) {
        lengthPacker.pack(end - start);
        blocks.push_back(Compress(content.substr(start, end - start)));
        start = end;
    }
    msgpack::sbuffer frame;
    msgpack::packer packer(frame);
    packer.pack_array(1 + blocks.size());
    packer.pack_ext(lengths.size(), 98);
    packer.pack_ext_body(lengths.data(), lengths.size());
    for (const auto& block : blocks) {
        packer.pack_bin(block.size());
        packer.pack_bin_body(block.data(), block.size());
    }
    return {frame.data(), frame.size()};
}

// The other compressed form: no array, just one extension of type 99 whose body is the
// uncompressed length as a MessagePack integer, then the LZ4 block. The payload is built first
// because the extension's header needs its size.
std::string SingleBlock(std::string_view content) {
    msgpack::sbuffer payload;
    msgpack::pack(payload, content.size());
    const auto block = Compress(content);
    payload.write(block.data(), block.size());
    msgpack::sbuffer frame;
    msgpack::packer packer(frame);
    packer.pack_ext(payload.size(), 99);
    packer.pack_ext_body(payload.data(), payload.size());
    return {frame.data(), frame.size()};
}

class SaveFormat : public EngineTest {
protected:
    // Looks the instance up at every call, so that no reference is held across Restart().
    static DefaultSave& Save() { return *DefaultSave::Instance(); }

    const Files::Path m_file = Files::DataFolder() / "CoreSave.sav";
};

TEST_F(SaveFormat, AnOutsideReaderDecodesTheGamesSave) {
    const auto utc = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // One below the range of a signed byte, so it needs the 16-bit integer form.
    Save().SetInt("coins", -129);
    Save().SetString("token", "purr");
    Save().SetDouble("ratio", 0.25);
    Save().SetDateTime("seen", utc);
    Save().Chunk().SetDecimal("price", *Data::Decimal::Parse("1.50"));
    const auto list = Save().GetList("rooms", true);
    list->AddString("hall");
    list->AddBool(true);
    Save().GetDictionary("user", true)->SetULong("id", UINT64_MAX);
    // 100,000 characters of values in chunk 1, enough for the game to split its content into
    // several blocks.
    for (int i = 0; i < 5000; ++i) Save().SetString(fmt::format("photo:{0}", i), std::string(20, 'a' + i % 26), 1);
    Save().Save();

    const auto records = ReadRecords(*Files::Read(m_file));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 0u);
    EXPECT_EQ(records[1].id, 1u);
    // More than two elements means the lengths and at least two blocks.
    EXPECT_GT(msgpack::unpack(records[1].data.data(), records[1].data.size())->via.array.size, 2u) << "several blocks";

    const auto content = Decompress(records[0].data);
    const auto root = msgpack::unpack(content.data(), content.size());
    auto entries = Entries(*root);
    EXPECT_EQ(Tag(entries["coins"]), 4);
    EXPECT_EQ(Held(entries["coins"]).as<int>(), -129);
    EXPECT_EQ(Tag(entries["token"]), 11);
    EXPECT_EQ(Held(entries["token"]).as<std::string>(), "purr");
    EXPECT_EQ(Tag(entries["ratio"]), 9);
    EXPECT_EQ(Held(entries["ratio"]).as<double>(), 0.25);
    EXPECT_EQ(Tag(entries["price"]), 10);
    EXPECT_EQ(Held(entries["price"]).as<std::string>(), "1.50");
    EXPECT_EQ(Tag(entries["seen"]), 12);
    // The 32-bit timestamp: whole seconds since 1970, big-endian.
    const auto seen = Held(entries["seen"]).as<msgpack::type::ext>();
    EXPECT_EQ(seen.type(), -1);
    // 0x65920080 is 1,704,067,200 seconds, midnight UTC on 1 January 2024. The explicit length is
    // needed because the third byte is zero and would end the literal early.
    EXPECT_EQ(std::string_view(seen.data(), seen.size()), std::string_view("\x65\x92\x00\x80", 4));

    EXPECT_EQ(Tag(entries["rooms"]), 14);
    // A list's elements are entries with tags of their own, but no keys.
    const auto& rooms = Held(entries["rooms"]).via.array;
    ASSERT_EQ(rooms.size, 2u);
    EXPECT_EQ(Held(rooms.ptr[0]).as<std::string>(), "hall");
    EXPECT_EQ(Tag(rooms.ptr[1]), 0);
    EXPECT_TRUE(Held(rooms.ptr[1]).as<bool>());

    EXPECT_EQ(Tag(entries["user"]), 13);
    EXPECT_EQ(Held(Entries(entries["user"].via.array.ptr[1])["id"]).as<uint64_t>(), UINT64_MAX);

    const auto photos = Decompress(records[1].data);
    const auto photoRoot = msgpack::unpack(photos.data(), photos.size());
    auto photoEntries = Entries(*photoRoot);
    ASSERT_EQ(photoEntries.size(), 5000u);
    EXPECT_EQ(Held(photoEntries["photo:4999"]).as<std::string>(), std::string(20, 'a' + 4999 % 26));
}

TEST_F(SaveFormat, TheGameLoadsWhatAnOutsideWriterMade) {
    OutsideWriter big;
    constexpr int Photos = 3000;
    big.packer.pack_array(1);
    // The count is written ahead of the entries, so it must already include "coins" after the
    // photos.
    big.packer.pack_map(Photos + 1);
    for (int i = 0; i < Photos; ++i) {
        big.Key(fmt::format("photo:{0}", i), 11);
        big.packer.pack(fmt::format("cat number {0}", i));
    }
    big.Key("coins", 4);
    big.packer.pack(77);
    const std::string_view content(big.buffer.data(), big.buffer.size());

    OutsideWriter small;
    small.packer.pack_array(1);
    small.packer.pack_map(3);
    small.Key("rooms", 14);
    small.packer.pack_array(2);
    small.packer.pack_array(2).pack(11).pack_array(1).pack(std::string("hall"));
    small.packer.pack_array(2).pack(0).pack_array(1).pack(true);
    small.Key("user", 13);
    small.packer.pack_map(1);
    small.Key("level", 6);
    small.packer.pack(int64_t{1} << 40);
    small.Key("volume", 8);
    small.packer.pack(0.5f);
    const std::string_view plain(small.buffer.data(), small.buffer.size());

    const std::string custom = "bytes of a chunk class that this game does not know";
    // Covers each form a chunk's data may take here: several blocks, a single block, plain
    // MessagePack, and bytes under an id that the game has to carry along unread.
    Files::Write(m_file, WriteRecords({{0, Blocks(content, {1, content.size() / 3, content.size() / 2})},
                                       {1, SingleBlock(content)},
                                       {2, std::string(plain)},
                                       {5 << 16, custom}}));
    Restart();

    // Chunks 0 and 1 hold the same content in different frames, so both must answer alike.
    for (const uint16_t chunk : {0, 1}) {
        EXPECT_EQ(Save().GetInt("coins", 0, chunk), 77);
        EXPECT_EQ(Save().GetString("photo:2999", "", chunk), "cat number 2999");
    }
    const auto rooms = Save().GetList("rooms", false, 2);
    ASSERT_TRUE(rooms);
    EXPECT_EQ(rooms->GetString(0), "hall");
    EXPECT_EQ(std::get<bool>(rooms->Values().at(1)), true);
    EXPECT_EQ(Save().GetDictionary("user", false, 2)->GetLong("level"), int64_t{1} << 40);
    EXPECT_EQ(Save().GetFloat("volume", 0, 2), 0.5f);

    // Touches chunk 0 only. Chunk 1 was loaded as a type 99 extension, while the game's own frame
    // is an array, so finding its old bytes shows that it wasn't encoded again.
    Save().SetInt("coins", 78);
    Save().Save();
    const auto records = ReadRecords(*Files::Read(m_file));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].id, 5u << 16);
    EXPECT_EQ(records[3].data, custom);
    EXPECT_EQ(records[1].data, SingleBlock(content)) << "an unchanged chunk keeps the bytes it was loaded with";
    Restart();
    EXPECT_EQ(Save().GetInt("coins"), 78);
}

}  // namespace
