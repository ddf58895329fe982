/*
 * Rebuilds a dictionary from a chunk's bytes in two stages. `Decompress` undoes the LZ4 framing
 * and yields one plain string, then a `Decoder` walks that string from front to back, its `Read`
 * overloads and `ReadUnion` calling each other for nested containers and sharing one reader.
 * Values with an unknown tag are dropped, while input found malformed at either stage leaves
 * `Deserialize` as `MalformedData`.
 */
#include <lz4.h>

#include "lib/storage/data/KVSLayout.h"
#include "lib/storage/data/KVSSerializer.h"
#include "lib/storage/data/MessagePackReader.h"

namespace Ombrel::Core::KVS::Data::KVSSerializer {
namespace {

using Type = MessagePackReader::Type;

void AppendBlock(std::string& content, std::string_view block, int length) {
    // No LZ4 block grows by more than this, which exposes a false length before anything is allocated for it.
    constexpr std::size_t BestRatio = 255;
    const auto size = static_cast<std::size_t>(length);
    // A negative length fails the first test, before its huge unsigned form matters. A 10-byte
    // block can declare 2550 bytes at most, and the limit on the whole content counts the earlier
    // blocks too.
    if (length <= 0 || size > block.size() * BestRatio || content.size() + size > MaxContentSize ||
        block.size() > INT32_MAX) {
        throw MalformedData("a block declares an impossible length");
    }
    const auto start = content.size();
    content.resize(start + size);
    if (LZ4_decompress_safe(block.data(), content.data() + start, static_cast<int>(block.size()), length) != length) {
        throw MalformedData("a block does not decompress to its declared length");
    }
}

/// `afterHeader` starts at the first of the blocks' lengths. The extension that holds them may misstate its own size.
std::string JoinBlocks(std::string_view afterHeader, uint64_t count) {
    // Both readers start at the same place: `lengths` stays there, while `blocks` steps over one
    // integer for each block and so lands on the first block.
    MessagePackReader lengths(afterHeader);
    MessagePackReader blocks(afterHeader);
    blocks.Skip(count);
    std::string content;
    for (uint64_t i = 0; i < count; ++i) {
        const auto block = blocks.Next();
        if (block.type != Type::Binary && block.type != Type::Text) throw MalformedData("expected a block");
        AppendBlock(content, block.bytes, lengths.ReadInteger<int>());
    }
    return content;
}

std::string Decompress(std::string_view bytes) {
    MessagePackReader reader(bytes);
    const auto first = reader.Next();
    if (first.type == Type::Extension && first.number == KVSLayout::SingleBlock) {
        MessagePackReader payload(first.bytes);
        const int length = payload.ReadInteger<int>();
        std::string content;
        AppendBlock(content, payload.Rest(), length);
        return content;
    }
    if (first.type == Type::Array && first.number > 0) {
        const auto lengths = reader.Next();
        if (lengths.type == Type::Extension && lengths.number == KVSLayout::BlockLengths) {
            // The array counts the lengths as an element, so there is one block fewer. The
            // difference between the pointers is where the lengths start within `bytes`.
            return JoinBlocks(bytes.substr(lengths.bytes.data() - bytes.data()), first.number - 1);
        }
    }
    // Anything else is taken as plain content, such as an object's array that starts with a map.
    return std::string(bytes);
}

// The payload's size tells the form: 4 bytes of seconds, 8 bytes with the nanoseconds above the
// seconds, or 12 bytes with the two apart.
DateTime ReadTimestamp(std::string_view payload) {
    constexpr auto Big = std::endian::big;
    ByteReader reader(payload);
    int64_t seconds = 0;
    uint64_t nanoseconds = 0;
    if (payload.size() == 4) {
        seconds = reader.Read<uint32_t, Big>();
    } else if (payload.size() == 8) {
        const auto both = reader.Read<uint64_t, Big>();
        nanoseconds = both >> KVSLayout::TimestampSecondsBits;
        seconds = static_cast<int64_t>(both - (nanoseconds << KVSLayout::TimestampSecondsBits));
    } else if (payload.size() == 12) {
        nanoseconds = reader.Read<uint32_t, Big>();
        seconds = reader.Read<int64_t, Big>();
    } else {
        throw MalformedData("a timestamp has the wrong length");
    }
    // In 128 bits even the furthest seconds can't overflow, so the range check sees the true
    // value. A tick is 100 nanoseconds, so 250 of them give 2 ticks.
    const auto ticks = (__int128_t{seconds} + KVSLayout::EpochSeconds) * TimeSpan::TicksPerSecond + nanoseconds / 100;
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw MalformedData("a timestamp is out of range");
    return DateTime(static_cast<int64_t>(ticks), DateTimeKind::Utc);
}

class Decoder {
public:
    explicit Decoder(std::string_view content) : m_reader(content) {}

    /// Every stored object is an array whose first element is its value; none for nil.
    template <class T>
    std::optional<KVSValue> ReadObject() {
        if (m_reader.TryReadNil()) return std::nullopt;
        const auto count = m_reader.Expect(Type::Array).number;
        T value{};
        // A container exists before anything is read, so an empty array, or a nil inside the
        // array, gives an empty container and no null pointer.
        MakeContainer(value);
        if (count > 0) {
            Read(value);
            // Further elements are passed over, so an object with more than its value still loads.
            m_reader.Skip(count - 1);
        }
        return KVSValue(std::in_place_type<T>, std::move(value));
    }

private:
    static void MakeContainer(auto&) {}
    template <class Container>
    static void MakeContainer(std::shared_ptr<Container>& container) {
        container = std::make_shared<Container>();
    }

    template <std::size_t... Tags>
    static constexpr auto ReadersByTag(std::index_sequence<Tags...>) {
        // A tag in the data is an index into the alternatives of `KVSValue`, as
        // `Encoder::WriteUnion` writes it, so changing their order would change what stored data
        // means.
        return std::array{&Decoder::ReadObject<std::variant_alternative_t<Tags, KVSValue>>...};
    }

    std::optional<KVSValue> ReadUnion() {
        if (m_reader.TryReadNil()) return std::nullopt;
        if (m_reader.Expect(Type::Array).number != 2) {
            throw MalformedData("Invalid Union data was detected. Type:global::Ombrel.Core.KVS.Data.IKVSValue");
        }
        static constexpr auto Readers = ReadersByTag(std::make_index_sequence<std::variant_size_v<KVSValue>>());
        const auto tag = m_reader.ReadInteger<int64_t>();
        if (tag < 0 || tag >= std::ssize(Readers)) {
            // The reader has to pass the unknown value to reach the next entry, and the caller
            // leaves this one out.
            m_reader.Skip();
            return std::nullopt;
        }
        // Bounds the recursion through nested containers. The encoder counts in the same way, so
        // what it accepts stays within the limit here.
        if (++m_depth > MaxDepth) throw MalformedData("containers are nested too deeply");
        auto value = (this->*Readers[tag])();
        --m_depth;
        return value;
    }

    void Read(bool& value) { value = m_reader.Expect(Type::Bool).number != 0; }
    template <std::integral T>
    void Read(T& value) {
        value = m_reader.ReadInteger<T>();
    }
    template <std::floating_point T>
    void Read(T& value) {
        value = static_cast<T>(m_reader.ReadReal());
    }

    void Read(Decimal& value) {
        const auto parsed = Decimal::Parse(m_reader.Expect(Type::Text).bytes);
        if (!parsed) throw MalformedData("a decimal's text is not a number");
        value = *parsed;
    }

    void Read(KVSText& text) {
        // Nil leaves the text absent, which differs from empty text.
        if (!m_reader.TryReadNil()) text = m_reader.Expect(Type::Text).bytes;
    }

    void Read(DateTime& value) {
        const auto token = m_reader.Expect(Type::Extension);
        if (token.number != KVSLayout::Timestamp) throw MalformedData("expected a timestamp");
        value = ReadTimestamp(token.bytes);
    }

    void Read(std::shared_ptr<KVSDictionary>& dictionary) {
        if (m_reader.TryReadNil()) return;
        KVSDictionary values;
        for (auto left = m_reader.Expect(Type::Map).number; left > 0; --left) {
            const auto key = m_reader.Expect(Type::Text).bytes;
            auto value = ReadUnion();
            // `TryAdd` leaves the dictionary's modified flag alone, so loading doesn't count as a
            // change. An entry without a value is dropped before its key is compared, so it can't
            // count as a repeat.
            if (value && !values.TryAdd(key, std::move(*value))) throw MalformedData("a key is repeated");
        }
        *dictionary = std::move(values);
    }

    void Read(std::shared_ptr<KVSList>& list) {
        if (m_reader.TryReadNil()) return;
        std::vector<KVSValue> values;
        for (auto left = m_reader.Expect(Type::Array).number; left > 0; --left) {
            if (auto value = ReadUnion()) values.push_back(std::move(*value));
        }
        *list = KVSList(std::move(values));
    }

    MessagePackReader m_reader;
    int m_depth = 0;
};

}  // namespace

KVSDictionary Deserialize(std::string_view bytes) {
    using Root = std::shared_ptr<KVSDictionary>;
    try {
        // `content` has to outlive the decoder, which reads it through a view.
        const auto content = Decompress(bytes);
        const auto root = Decoder(content).ReadObject<Root>();
        return root ? std::move(*std::get<Root>(*root)) : KVSDictionary();
    } catch (const MalformedData& cause) {
        throw MalformedData(std::string("Failed to deserialize Ombrel.Core.KVS.Data.KVSDictionary: ") + cause.what());
    }
}

}  // namespace Ombrel::Core::KVS::Data::KVSSerializer
