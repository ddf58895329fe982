/*
 * Converts between UTF-8, UTF-16 and UTF-32 one code point at a time: Next reads one and moves the
 * position on, and Append writes one. Malformed input turns into Replacement and the work goes on;
 * IsValid calls Decode directly to see the failure itself. Next and Decode read at the position
 * before any check, so callers must keep it below the text's size, as the loops here do.
 */
#include "engine/base/Utf.h"

#include <optional>

namespace Utf {
namespace {

constexpr bool IsScalar(char32_t c) {
    return c <= 0x10FFFF && !IsHighSurrogate(c) && !IsLowSurrogate(c);
}

constexpr std::size_t Units16(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

// The position moves by at least one byte even on failure, so loops over bad text end. It stops
// before a byte that does not continue the sequence: E2 82 41 fails, and the next call reads 41 as
// 'A'.
std::optional<char32_t> Decode(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) {
        return lead;
    }
    // Bytes from 0x80 to 0xBF only continue a sequence, and leads above 0xF4 would exceed
    // 0x10FFFF.
    if (lead < 0xC0 || lead > 0xF4) {
        return std::nullopt;
    }
    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the lead's 5, 4 or 3 payload bits. For E2 82 AC it leaves 2, and the loop
    // makes that 0x82 and then 0x20AC.
    char32_t codePoint = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (position == text.size() || (text[position] & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (text[position++] & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // A value that fits a shorter sequence is refused: C0 80 decodes to 0, which is below the 0x80
    // that two bytes require.
    return codePoint >= Smallest[following] && IsScalar(codePoint) ? std::optional(codePoint) : std::nullopt;
}

template <class Target, class Source>
Target Transcode(Source text) {
    Target result;
    // Only a starting size, since one UTF-16 unit can need three bytes of UTF-8.
    result.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        Append(result, Next(text, position));
    }
    return result;
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& position) {
    return Decode(text, position).value_or(Replacement);
}

char32_t Next(std::u16string_view text, std::size_t& position) {
    const char32_t unit = text[position++];
    // A high surrogate without its partner uses up one unit only, so the unit after it is still
    // read on its own.
    if (IsHighSurrogate(unit) && position < text.size() && IsLowSurrogate(text[position])) {
        return CombineSurrogates(unit, text[position++]);
    }
    return IsScalar(unit) ? unit : Replacement;
}

void Append(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    if (!IsScalar(codePoint)) {
        codePoint = Replacement;
    }
    const int following = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    constexpr unsigned LeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(LeadBits[following] | (codePoint >> (6 * following)));
    for (int i = following - 1; i >= 0; --i) {
        text += static_cast<char>(0x80 | ((codePoint >> (6 * i)) & 0x3F));
    }
}

void Append(std::u16string& text, char32_t codePoint) {
    if (!IsScalar(codePoint)) {
        codePoint = Replacement;
    }
    if (Units16(codePoint) == 1) {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    // 0x1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D. The low ten bits need no
    // subtraction, as 0x10000 has none set, and give 0xDE00.
    text += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

std::u16string ToUtf16(std::string_view text) {
    return Transcode<std::u16string>(text);
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (std::size_t position = 0; position < text.size();) {
        result += Next(text, position);
    }
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    return Transcode<std::string>(text);
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const auto codePoint : text) {
        Append(result, codePoint);
    }
    return result;
}

bool IsValid(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        // Next would not do here, because a Replacement character that is really in the text is
        // valid.
        if (!Decode(text, position)) {
            return false;
        }
    }
    return true;
}

std::size_t Length16(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t position = 0; position < text.size();) {
        length += Units16(Next(text, position));
    }
    return length;
}

// Cuts between code points only: 'a' followed by a two-unit character, limited to 2 units, gives
// "a" rather than half a pair. The result is a view into `text`.
std::string_view Truncate16(std::string_view text, std::size_t units) {
    std::size_t length = 0;
    for (std::size_t position = 0; position < text.size();) {
        const auto start = position;
        length += Units16(Next(text, position));
        if (length > units) {
            return text.substr(0, start);
        }
    }
    return text;
}

}  // namespace Utf
