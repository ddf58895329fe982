#pragma once

#include <utility>

#include "engine/base/Bytes.h"

namespace Ombrel::Core::KVS::Data {

/// Pulls MessagePack values from bytes one at a time. The library's own reader allocates for whatever count a value
/// declares; this one allocates nothing, so a damaged count costs nothing. Another type throws MalformedData.
class MessagePackReader {
public:
    enum class Type { Nil, Bool, Unsigned, Negative, Real, Text, Binary, Array, Map, Extension };

    struct Token {
        Type type = Type::Nil;
        /// A boolean, an integer's bits, a container's count or an extension's type.
        uint64_t number = 0;
        double real = 0;
        std::string_view bytes;
    };

    explicit MessagePackReader(std::string_view bytes) : m_bytes(bytes) {}

    /// A whole scalar, or only the header of a container.
    Token Next();
    Token Expect(Type type);
    /// Consumes the next value only if it is nil.
    bool TryReadNil();
    /// Passes over values, with all that is nested in them.
    void Skip(uint64_t count = 1);
    std::string_view Rest() const { return m_bytes.Rest(); }

    /// From any integer form whose value fits.
    template <std::integral T>
    T ReadInteger() {
        const auto token = Next();
        const auto negative = static_cast<int64_t>(token.number);
        if (token.type == Type::Unsigned && std::in_range<T>(token.number)) return static_cast<T>(token.number);
        if (token.type == Type::Negative && std::in_range<T>(negative)) return static_cast<T>(negative);
        throw MalformedData("expected an integer within its kind's range");
    }

    /// From any number.
    double ReadReal();

private:
    template <class T>
    T Read() {
        return m_bytes.Read<T, std::endian::big>();
    }

    Token WithBytes(Type type, std::size_t length);
    Token ReadExtension(std::size_t length);

    ByteReader m_bytes;
};

}  // namespace Ombrel::Core::KVS::Data
