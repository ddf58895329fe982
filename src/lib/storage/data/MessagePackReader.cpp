/*
 * Decodes one MessagePack token per call to Next, which reads a code byte and then whatever length
 * or payload that code announces. Text, binary and extension tokens are views into the input, so
 * the input must outlive them. Containers yield only a count; the caller pulls their elements with
 * further calls, and Skip and the typed readers are built on the same step.
 */
#include "lib/storage/data/MessagePackReader.h"

namespace Ombrel::Core::KVS::Data {
namespace {

using Type = MessagePackReader::Type;

// A negative number travels as its two's complement bits, so -1 becomes 0xFFFFFFFFFFFFFFFF and a
// cast back to int64_t restores it.
MessagePackReader::Token Signed(int64_t value) {
    return {value < 0 ? Type::Negative : Type::Unsigned, static_cast<uint64_t>(value)};
}

}  // namespace

MessagePackReader::Token MessagePackReader::Next() {
    const auto code = Read<uint8_t>();
    // Small integers are the code itself: 0x05 is 5, and 0xFF read as int8_t is -1. The range
    // tests below lean on the ones before them, so their order matters.
    if (code <= 0x7F || code >= 0xE0) return Signed(static_cast<int8_t>(code));
    if (code <= 0x8F) return {Type::Map, code & 0x0Fu};
    if (code <= 0x9F) return {Type::Array, code & 0x0Fu};
    if (code <= 0xBF) return WithBytes(Type::Text, code & 0x1F);
    // These codes imply their length: 0xD6 gives 1 << 2, a payload of 4 bytes.
    if (code >= 0xD4 && code <= 0xD8) return ReadExtension(1u << (code - 0xD4));
    switch (code) {
        case 0xC0: return {Type::Nil};
        case 0xC2: return {Type::Bool, 0};
        case 0xC3: return {Type::Bool, 1};
        case 0xC4: return WithBytes(Type::Binary, Read<uint8_t>());
        case 0xC5: return WithBytes(Type::Binary, Read<uint16_t>());
        case 0xC6: return WithBytes(Type::Binary, Read<uint32_t>());
        case 0xC7: return ReadExtension(Read<uint8_t>());
        case 0xC8: return ReadExtension(Read<uint16_t>());
        case 0xC9: return ReadExtension(Read<uint32_t>());
        case 0xCA: return {.type = Type::Real, .real = Read<float>()};
        case 0xCB: return {.type = Type::Real, .real = Read<double>()};
        case 0xCC: return {Type::Unsigned, Read<uint8_t>()};
        case 0xCD: return {Type::Unsigned, Read<uint16_t>()};
        case 0xCE: return {Type::Unsigned, Read<uint32_t>()};
        case 0xCF: return {Type::Unsigned, Read<uint64_t>()};
        case 0xD0: return Signed(Read<int8_t>());
        case 0xD1: return Signed(Read<int16_t>());
        case 0xD2: return Signed(Read<int32_t>());
        case 0xD3: return Signed(Read<int64_t>());
        case 0xD9: return WithBytes(Type::Text, Read<uint8_t>());
        case 0xDA: return WithBytes(Type::Text, Read<uint16_t>());
        case 0xDB: return WithBytes(Type::Text, Read<uint32_t>());
        case 0xDC: return {Type::Array, Read<uint16_t>()};
        case 0xDD: return {Type::Array, Read<uint32_t>()};
        case 0xDE: return {Type::Map, Read<uint16_t>()};
        case 0xDF: return {Type::Map, Read<uint32_t>()};
        default: throw MalformedData("a byte starts no MessagePack value");
    }
}

MessagePackReader::Token MessagePackReader::Expect(Type type) {
    const auto token = Next();
    if (token.type != type) throw MalformedData("a value has the wrong MessagePack type");
    return token;
}

bool MessagePackReader::TryReadNil() {
    if (!Rest().starts_with('\xC0')) return false;
    m_bytes.Take(1);
    return true;
}

void MessagePackReader::Skip(uint64_t count) {
    // Nested values add to the count instead of recursing, so depth costs no stack. A map header
    // 0x82 adds 4, for two keys and two values.
    for (; count > 0; --count) {
        const auto token = Next();
        if (token.type == Type::Array) count += token.number;
        if (token.type == Type::Map) count += token.number * 2;
    }
}

double MessagePackReader::ReadReal() {
    switch (const auto token = Next(); token.type) {
        case Type::Real: return token.real;
        case Type::Unsigned: return static_cast<double>(token.number);
        case Type::Negative: return static_cast<double>(static_cast<int64_t>(token.number));
        default: throw MalformedData("expected a number");
    }
}

MessagePackReader::Token MessagePackReader::WithBytes(Type type, std::size_t length) {
    return {.type = type, .bytes = m_bytes.Take(length)};
}

MessagePackReader::Token MessagePackReader::ReadExtension(std::size_t length) {
    // Braced initializers run left to right, so the type byte is consumed before the payload, as
    // the format orders them.
    return {.type = Type::Extension, .number = Read<uint8_t>(), .bytes = m_bytes.Take(length)};
}

}  // namespace Ombrel::Core::KVS::Data
