#include "engine/base/Bytes.h"

std::string_view ByteReader::ReadString() {
    constexpr int MostCountBits = 35;
    std::size_t count = 0;
    for (int shift = 0; shift < MostCountBits; shift += 7) {
        const auto byte = Read<uint8_t>();
        count |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return Take(count);
    }
    throw MalformedData("a text's length has too many bytes");
}

void ByteWriter::WriteString(std::string_view text) {
    auto count = text.size();
    for (; count >= 0x80; count >>= 7) Write<uint8_t>(static_cast<uint8_t>(count | 0x80));
    Write<uint8_t>(static_cast<uint8_t>(count));
    WriteBytes(text);
}
