#pragma once

#include <string>
#include <string_view>

/// Conversions between UTF-8, which all text is kept in, and the forms that layout and length limits need.
/// Whatever is ill-formed becomes U+FFFD.
namespace Utf {

inline constexpr char32_t Replacement = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

/// The code point at `position`, which must be inside the text and is moved past it.
char32_t Next(std::string_view text, std::size_t& position);
char32_t Next(std::u16string_view text, std::size_t& position);
void Append(std::string& text, char32_t codePoint);
void Append(std::u16string& text, char32_t codePoint);

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

bool IsValid(std::string_view text);
/// The length in UTF-16 units, which is what name limits count.
std::size_t Length16(std::string_view text);
/// The longest start of `text` that has at most `units` UTF-16 units and splits no character.
std::string_view Truncate16(std::string_view text, std::size_t units);

}  // namespace Utf
