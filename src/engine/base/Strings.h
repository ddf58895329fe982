#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Everyday work on keys, paths and data. Letter case and white space mean ASCII's: words that a player reads are
/// cased by their language, in lib/text.
namespace Strings {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

enum class EmptyPieces { Keep, Skip };

std::string_view Trim(std::string_view text, std::string_view characters = WhiteSpace);
std::string_view TrimStart(std::string_view text, std::string_view characters = WhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view characters = WhiteSpace);
bool IsBlank(std::string_view text);

/// When empty pieces are kept, there is always one piece more than there are separators.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces = EmptyPieces::Keep);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// These allow white space around the value and a leading "+". Anything else, or a value out of range, gives none.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<std::uint64_t> ParseULong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

/// Percent-encodes every byte but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
/// Decodes percent escapes, and "+" as a space. A broken escape stays as it is.
std::string UrlDecode(std::string_view text);

}  // namespace Strings
