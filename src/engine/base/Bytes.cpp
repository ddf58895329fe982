/*
 * Reads and writes counts in groups of seven bits, where a set top bit means that another byte
 * follows.
 */
#include "engine/base/Bytes.h"

std::size_t ByteReader::ReadCount() {
    constexpr int MostCountBits = 35;
    std::size_t count = 0;
    for (int shift = 0; shift < MostCountBits; shift += 7) {
        const auto byte = Read<uint8_t>();
        count |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return count;
    }
    throw MalformedData("a count has too many bytes");
}

void ByteWriter::WriteCount(std::size_t count) {
    // For example, 300 is written as 0xAC 0x02, and a count below 128 takes one byte.
    for (; count >= 0x80; count >>= 7) Write<uint8_t>(static_cast<uint8_t>(count | 0x80));
    Write<uint8_t>(static_cast<uint8_t>(count));
}

void ByteWriter::WriteString(std::string_view text) {
    WriteCount(text.size());
    WriteBytes(text);
}
