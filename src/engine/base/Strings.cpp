/*
 * Trims, splits, joins, parses and URL-encodes text byte by byte with ASCII rules, so the bytes of
 * other UTF-8 characters keep their value when the case changes. The trimming functions return
 * views into the caller's text, which must outlive them, while the others that produce text return
 * their own copies. The number parsers share ParseNumber, and Replace is a Split followed by a
 * Join.
 */
#include "engine/base/Strings.h"

#include "engine/base/Crypto.h"

#include <algorithm>
#include <charconv>

namespace Strings {
namespace {

constexpr char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool IsUnreservedInUrl(char c) {
    // Only ASCII letters differ between their lower and upper case, so the first test stands for
    // both letter ranges.
    return LowerCase(c) != UpperCase(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars refuses a leading plus, so one is removed here. "+-5" keeps its plus and fails
    // rather than being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    T value{};
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12px" stops at the 'p' and gives none, as does empty text.
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

}  // namespace

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // When every character is trimmed the search gives npos, and substr would throw on that; the
    // size gives an empty view instead.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const auto last = text.find_last_not_of(characters);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces emptyPieces) {
    std::vector<std::string> pieces;
    while (true) {
        // An empty separator would match at the start for ever, so the text then counts as one
        // piece.
        const auto end = separator.empty() ? std::string_view::npos : text.find(separator);
        const auto piece = text.substr(0, end);
        // "a,,b" gives "a", "" and "b", or just "a" and "b" when empty pieces are skipped. Empty
        // text gives one empty piece or none.
        if (!piece.empty() || emptyPieces == EmptyPieces::Keep) {
            pieces.emplace_back(piece);
        }
        if (end == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces emptyPieces) {
    // The view points at the local parameter, which is enough because the pieces are copies of the
    // text.
    return Split(text, std::string_view(&separator, 1), emptyPieces);
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            result += separator;
        }
        result += pieces[i];
    }
    return result;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Relies on Split keeping empty pieces, so that matches at the ends or side by side are each
    // replaced. The inserted text is not searched again, and an empty `from` leaves the text
    // unchanged.
    return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerCase);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperCase);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<std::uint64_t> ParseULong(std::string_view text) {
    return ParseNumber<std::uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    return EqualsIgnoreCase(text, "false") ? std::optional(false) : std::nullopt;
}

std::string UrlEncode(std::string_view text) {
    std::string result;
    // Taken by reference, because the address of the character serves as a one-byte text below.
    for (const char& c : text) {
        if (IsUnreservedInUrl(c)) {
            result += c;
        } else {
            result += '%' + Crypto::ToUpperHex({&c, 1});
        }
    }
    return result;
}

std::string UrlDecode(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present, so a "%4" at the end is copied as it stands.
        const bool isEscape = text[i] == '%' && i + 2 < text.size();
        if (const auto byte = isEscape ? Crypto::FromHex(text.substr(i + 1, 2)) : std::nullopt) {
            result += *byte;
            // The loop's own step passes the '%'. A decoded byte is not looked at again, so "%2B"
            // gives a plus and not a space.
            i += 2;
        } else {
            result += text[i] == '+' ? ' ' : text[i];
        }
    }
    return result;
}

}  // namespace Strings
