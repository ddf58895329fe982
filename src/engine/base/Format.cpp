/*
 * Expands a format text in one pass from left to right. `FormatList` copies plain text and hands
 * what stands between braces to `Expand`, which parses it, has `FormatValue` write the argument
 * and then pads the result. A malformed placeholder comes back as none and turns into a
 * `FormatError`.
 */
#include "engine/base/Format.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"

#include <cstdlib>

namespace {

// Bounds the padding a format text can ask for, and keeps `std::abs` away from the smallest int,
// which it cannot negate.
constexpr int WidestField = 1000;

std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator) {
    const auto position = text.find(separator);
    return {text.substr(0, position), position == std::string_view::npos ? "" : text.substr(position + 1)};
}

/// `placeholder` is what stands between the braces. None when it is malformed or names a missing argument.
std::optional<std::string> Expand(std::string_view placeholder, std::span<const FormatArg> args,
                                  const NumberSymbols& symbols) {
    // The pattern is split off first, so its own commas survive: "0,-8:#,0" gives index 0, width
    // -8 and pattern "#,0".
    const auto [head, pattern] = SplitAt(placeholder, ':');
    const auto [indexText, widthText] = SplitAt(head, ',');
    const auto index = Strings::ParseULong(indexText);
    const auto width = widthText.empty() ? 0 : Strings::ParseInt(widthText);
    if (!index || *index >= args.size() || !width || *width < -WidestField || *width > WidestField) {
        return std::nullopt;
    }

    auto text = FormatValue(args[*index], pattern, symbols);
    // Width 8 puts three spaces before a text of length 5, and -8 puts them after it. A text
    // longer than its field stays whole.
    if (const int padding = *width == 0 ? 0 : std::abs(*width) - static_cast<int>(Utf::Length16(text)); padding > 0) {
        text.insert(*width > 0 ? 0 : text.size(), padding, ' ');
    }
    return text;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args, const NumberSymbols& symbols) {
    std::string result;
    result.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            result += c;
            continue;
        }
        // Tested before placeholders, so "{{0}}" comes out as "{0}".
        if (i + 1 < format.size() && format[i + 1] == c) {
            result += format[i++];
            continue;
        }
        // A single "}" outside a placeholder is an error, just like a "{" that is never closed.
        const auto end = c == '{' ? format.find('}', i) : std::string_view::npos;
        const auto text =
            end == std::string_view::npos ? std::nullopt : Expand(format.substr(i + 1, end - i - 1), args, symbols);
        if (!text) {
            throw FormatError(Format("The format \"{0}\" does not suit its {1} argument(s)", format, args.size()));
        }
        result += *text;
        i = end;
    }
    return result;
}

std::string FormatValue(const FormatArg& value, std::string_view pattern, const NumberSymbols& symbols) {
    return std::visit(
        [&]<class T>(const T& held) -> std::string {
            // Text ignores the pattern, and so do booleans and empty optionals, which `FormatArg`
            // holds as text.
            if constexpr (std::same_as<T, std::string>) {
                return held;
            } else if constexpr (std::is_arithmetic_v<T>) {
                return NumberFormat::Apply(held, pattern, symbols);
            } else {
                return held.ToString(pattern);
            }
        },
        value.Get());
}
