/*
 * Writes a dictionary as MessagePack and compresses it in LZ4 blocks as it goes. `Encoder` walks
 * the tree and appends to one `Output`; after each value the full blocks at its front move into
 * `Compressor`, which at the end joins the lengths and the blocks into one array. The decoder's
 * `JoinBlocks` and `ReadUnion` read this same layout, so the two sides must change together.
 * Content that is too large or nested too deeply throws `std::length_error`.
 */
#include <lz4.h>

#include <msgpack/pack.hpp>

#include "engine/base/Bytes.h"
#include "engine/base/Utf.h"
#include "lib/storage/data/KVSLayout.h"
#include "lib/storage/data/KVSSerializer.h"

namespace Ombrel::Core::KVS::Data::KVSSerializer {
namespace {

constexpr std::size_t BlockSize = 32'768;

/// The library's packer always picks the shortest form; `Fixed` is for where the layout asks for one form.
struct Output {
    // `T` can't be deduced, so the caller has to name the type whose width goes with `code`.
    template <class T>
    void Fixed(uint8_t code, std::type_identity_t<T> value) {
        bytes += static_cast<char>(code);
        ByteWriter(bytes).Write<T, std::endian::big>(value);
    }

    void Extension(uint8_t type, std::string_view payload) {
        packer.pack_ext(payload.size(), static_cast<int8_t>(type));
        bytes += payload;
    }

    void write(const char* data, std::size_t size) { bytes.append(data, size); }

    std::string bytes;
    // Holds a pointer to this very object, so an `Output` has to stay where it was made.
    msgpack::packer<Output> packer{this};
};

std::string TimestampPayload(DateTime time) {
    // Only local times are shifted; the others are written as if already UTC.
    const auto ticks = (time.Kind() == DateTimeKind::Local ? time.ToUniversalTime() : time).Ticks();
    const auto seconds = ticks / TimeSpan::TicksPerSecond - KVSLayout::EpochSeconds;
    const auto nanoseconds = static_cast<uint32_t>(ticks % TimeSpan::TicksPerSecond * 100);

    std::string payload;
    ByteWriter writer(payload);
    if (nanoseconds == 0 && std::in_range<uint32_t>(seconds)) {
        writer.Write<uint32_t, std::endian::big>(static_cast<uint32_t>(seconds));
    } else if (seconds >> KVSLayout::TimestampSecondsBits == 0) {
        writer.Write<uint64_t, std::endian::big>(uint64_t{nanoseconds} << KVSLayout::TimestampSecondsBits | seconds);
    } else {
        // Times before the epoch come here too, since their negative seconds stay non-zero when
        // shifted right.
        writer.Write<uint32_t, std::endian::big>(nanoseconds);
        writer.Write<int64_t, std::endian::big>(seconds);
    }
    return payload;
}

/// Compresses content block by block as it comes, so that a large chunk is never held whole in its plain form.
class Compressor {
public:
    /// Takes the full blocks from the front of `content`.
    void TakeFullBlocks(std::string& content) {
        std::string_view rest = content;
        for (; rest.size() >= BlockSize; rest.remove_prefix(BlockSize)) Add(rest.substr(0, BlockSize));
        // Erased once, after the loop, because `rest` views `content`. From 70,000 bytes two
        // blocks go and 4,464 bytes stay.
        content.erase(0, content.size() - rest.size());
    }

    /// The whole frame, ending with `lastBlock` unless that is empty.
    std::string Finish(std::string_view lastBlock) && {
        // An empty block must not be added, as the decoder refuses a length of zero.
        if (!lastBlock.empty()) Add(lastBlock);
        Output frame;
        frame.packer.pack_array(1 + static_cast<uint32_t>(m_blocks.size()));
        frame.Extension(KVSLayout::BlockLengths, m_lengths.bytes);
        std::size_t size = frame.bytes.size();
        for (const std::string& block : m_blocks) size += block.size();
        frame.bytes.reserve(size);
        for (const std::string& block : m_blocks) frame.bytes += block;
        return std::move(frame.bytes);
    }

private:
    // `block` may hold `BlockSize` bytes at most, since the buffer is sized for that; within it
    // LZ4 can't run out of room.
    void Add(std::string_view block) {
        m_contentSize += block.size();
        // The decoder has the same limit, so this fails at writing and not at the next load.
        if (m_contentSize > MaxContentSize) throw std::length_error("a chunk has grown too large");

        char compressed[LZ4_COMPRESSBOUND(BlockSize)];
        const int size =
            LZ4_compress_default(block.data(), compressed, static_cast<int>(block.size()), sizeof compressed);
        m_lengths.packer.pack_uint64(block.size());
        // As bin 32, whatever its size.
        std::string& out = m_blocks.emplace_back();
        // Five bytes go before the data: the code and a 32-bit size.
        out.reserve(5 + static_cast<std::size_t>(size));
        out += static_cast<char>(0xC6);
        ByteWriter(out).Write<uint32_t, std::endian::big>(size);
        out.append(compressed, size);
    }

    Output m_lengths;
    /// Each block apart, each small, and joined once their sizes are known: one string grown to hold them all would
    /// be moved and given fresh memory again and again, which a large save would pay for each key.
    std::vector<std::string> m_blocks;
    std::size_t m_contentSize = 0;
};

class Encoder {
public:
    std::string Encode(const KVSDictionary& dictionary) && {
        m_out.packer.pack_array(1);
        Write(dictionary);
        // `Finish` compresses what is left as a single block, so no full one may remain.
        m_compressor.TakeFullBlocks(m_out.bytes);
        return std::move(m_compressor).Finish(m_out.bytes);
    }

private:
    void WriteUnion(const KVSValue& value) {
        if (++m_depth > MaxDepth) throw std::length_error("a chunk's containers are nested too deeply");
        // The value with index 2 becomes [2, [value]], and the decoder picks the type to read by
        // that index.
        m_out.packer.pack_array(2).pack_fix_int32(static_cast<int32_t>(value.index())).pack_array(1);
        std::visit([this](const auto& held) { Write(held); }, value);
        --m_depth;
        // Bytes already written are never changed, so full blocks can leave even while outer
        // containers are unfinished.
        m_compressor.TakeFullBlocks(m_out.bytes);
    }

    // A `bool` would fit the unsigned template too, but a plain function is preferred on an equal
    // match.
    void Write(bool value) { value ? m_out.packer.pack_true() : m_out.packer.pack_false(); }
    // The width is not kept here, since the tag tells the decoder which integer type to restore.
    void Write(std::signed_integral auto value) { m_out.packer.pack_int64(value); }
    void Write(std::unsigned_integral auto value) { m_out.packer.pack_uint64(value); }
    void Write(float value) { m_out.Fixed<float>(0xCA, value); }
    void Write(double value) { m_out.Fixed<double>(0xCB, value); }
    void Write(const Decimal& value) { WriteText(value.ToString()); }
    void Write(DateTime value) { m_out.Extension(KVSLayout::Timestamp, TimestampPayload(value)); }

    void Write(const KVSText& text) {
        if (!text) {
            m_out.packer.pack_nil();
        } else if (Utf::IsValid(*text)) {
            WriteText(*text);
        } else {
            WriteText(Utf::ToUtf8(Utf::ToUtf32(*text)));
        }
    }

    template <class Container>
    void Write(const std::shared_ptr<Container>& container) {
        Write(*container);
    }

    void Write(const KVSDictionary& dictionary) {
        m_out.packer.pack_map(static_cast<uint32_t>(dictionary.Values().size()));
        // In key order, so that the decoder's `TryAdd` can append each key at the end.
        dictionary.ForEach([this](const KVSDictionary::Entry& entry) {
            WriteText(entry.first);
            WriteUnion(entry.second);
        });
    }

    void Write(const KVSList& list) {
        m_out.packer.pack_array(list.Count());
        for (const auto& value : list.Values()) WriteUnion(value);
    }

    void WriteText(std::string_view text) {
        m_out.packer.pack_str(static_cast<uint32_t>(text.size()));
        m_out.bytes += text;
    }

    Output m_out;
    Compressor m_compressor;
    int m_depth = 0;
};

}  // namespace

std::string Serialize(const KVSDictionary& dictionary) {
    return Encoder().Encode(dictionary);
}

}  // namespace Ombrel::Core::KVS::Data::KVSSerializer
