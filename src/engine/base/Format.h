#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Enum.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// The composite formatter: `Format("{0} has {1:N0} followers", name, count)`.
//
// A placeholder is `{index[,width][:pattern]}`; a negative width aligns left, and doubled braces stand for themselves.
// Numbers take the standard patterns D, E, F, G, N, P, R and X with an optional precision, or a picture made of 0, #,
// "." and "," such as "00", "0.###" and "#,0". Date-times and time spans take the patterns of their `ToString`.

/// A format text has a stray brace, names an argument that is missing, or gives a pattern that doesn't suit its value.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How a culture writes numbers. The defaults are the invariant forms.
struct NumberSymbols {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string minusSign = "-";
    /// Digits in the group next to the decimal separator, and in each group above it.
    int firstGroupSize = 3;
    int otherGroupSize = 3;
};

/// One argument: a number, a boolean ("True", "False"), text, a date-time, a time span, an optional of these (empty
/// when it has no value), an enumeration, a path, or anything with a `ToString` member. It owns its value.
class FormatArg {
public:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, float, double, DateTime, TimeSpan>;

    FormatArg() = default;
    template <class T>
        requires(!std::same_as<T, FormatArg>)
    FormatArg(const T& value) : m_value(Convert(value)) {}

    const Value& Get() const { return m_value; }
    bool operator==(const FormatArg&) const = default;

private:
    template <class T>
    static Value Convert(const std::optional<T>& value) {
        return value ? Convert(*value) : Value();
    }

    template <class T>
    static Value Convert(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            return std::string(value ? "True" : "False");
        } else if constexpr (std::same_as<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_null_pointer_v<T>) {
            return {};
        } else if constexpr (std::signed_integral<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::unsigned_integral<T>) {
            return static_cast<std::uint64_t>(value);
        } else if constexpr (std::floating_point<T> || std::same_as<T, DateTime> || std::same_as<T, TimeSpan>) {
            return value;
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (requires { value.ToString(); }) {
            return std::string(value.ToString());
        } else if constexpr (requires { value.generic_string(); }) {
            return value.generic_string();
        } else if constexpr (NamedEnum<T>) {
            return EnumName(value);
        } else {
            static_assert(std::is_enum_v<T>, "This type has no text form: give it a ToString");
            return static_cast<std::int64_t>(value);
        }
    }

    Value m_value;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args, const NumberSymbols& symbols = {});

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

/// One value under one pattern: `FormatValue(1234, "N0")` is "1,234".
std::string FormatValue(const FormatArg& value, std::string_view pattern = {}, const NumberSymbols& symbols = {});
