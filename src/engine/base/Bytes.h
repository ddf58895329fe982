#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// Binary data is not what its format says it must be.
class MalformedData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads binary data from the front. It trusts nothing: asking for more than is left throws MalformedData.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_rest(bytes) {}

    bool AtEnd() const { return m_rest.empty(); }
    std::string_view Rest() const { return m_rest; }

    std::string_view Take(std::size_t count) {
        if (count > m_rest.size()) throw MalformedData("the data ends too early");
        const auto bytes = m_rest.substr(0, count);
        m_rest.remove_prefix(count);
        return bytes;
    }

    template <class T, std::endian Order = std::endian::little>
    T Read() {
        std::array<char, sizeof(T)> bytes;
        std::ranges::copy(Take(sizeof(T)), bytes.begin());
        if constexpr (Order != std::endian::native) std::ranges::reverse(bytes);
        return std::bit_cast<T>(bytes);
    }

    /// A number written seven bits at a time, lowest first, in up to five bytes.
    std::size_t ReadCount();
    /// Bytes after their count.
    std::string_view ReadString() { return Take(ReadCount()); }

private:
    std::string_view m_rest;
};

/// Appends what `ByteReader` reads.
class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : m_out(out) {}

    template <class T, std::endian Order = std::endian::little>
    void Write(std::type_identity_t<T> value) {
        auto bytes = std::bit_cast<std::array<char, sizeof(T)>>(value);
        if constexpr (Order != std::endian::native) std::ranges::reverse(bytes);
        m_out.append(bytes.data(), bytes.size());
    }

    void WriteBytes(std::string_view bytes) { m_out += bytes; }
    void WriteCount(std::size_t count);
    void WriteString(std::string_view text);

private:
    std::string& m_out;
};
