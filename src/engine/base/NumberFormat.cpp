/*
 * Writes integers and floating-point values as text in the shape a pattern asks for. Each Apply
 * forwards to ApplyPattern, which breaks the value into decimal digits first, so that rounding,
 * percent scaling and padding work on digits rather than on binary fractions. An empty pattern or
 * a letter with up to two digits picks a standard form, and other patterns are read as pictures.
 * Either way Plain lays the digits out, with Scientific and General as steps before it; only
 * hexadecimal is made from the value's bits.
 */
#include "engine/base/NumberFormat.h"

#include "engine/base/Strings.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace NumberFormat {
namespace {

/// A number as 0.`digits` times ten to the `point`. The digits have no zero at either end, so zero has none at all.
struct Digits {
    void Normalise() {
        // Trailing zeros can go because `point` holds the size. Zero loses its sign, so -0.001 at
        // two decimals shows 0.00 without a minus.
        digits.erase(Strings::TrimEnd(digits, "0").size());
        if (digits.empty()) {
            negative = false;
            point = 0;
        }
    }

    /// Halves round away from zero.
    void KeepDigits(int count) {
        if (count >= std::ssize(digits)) {
            return;
        }
        // A count of 0 can still round up to a new first digit: 0.7 at no decimals has "7" with
        // point 0 and becomes "1" with point 1. With a negative count, as for 0.04 at no decimals,
        // the result is zero.
        const bool roundUp = count >= 0 && digits[count] >= '5';
        digits.resize(std::max(count, 0));
        if (roundUp) {
            // A carry turns trailing nines into zeros, which are not stored. If nothing but nines
            // was kept, the number gains a place: 9.96 at one decimal keeps "99", which becomes
            // "1" with point 2, or 10.
            digits.erase(Strings::TrimEnd(digits, "9").size());
            if (digits.empty()) {
                digits = "0";
                ++point;
            }
            ++digits.back();
        }
        Normalise();
    }

    // Reading zeros beyond both ends lets Plain print 1200 from "12" and 0.05 from "5".
    char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    std::string digits;
    int point = 0;
    bool negative = false;
};

/// How a number is laid out without an exponent.
struct Layout {
    int leastWholeDigits = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
    bool percent = false;
    // The minus sign goes before the prefix, so the picture "$0" puts it ahead of the "$".
    std::string prefix;
    std::string suffix;
};

struct StandardPattern {
    char letter;
    std::optional<int> precision;
};

template <std::integral T>
Digits ToDigits(T value) {
    // Dropping the sign from the text avoids negating the lowest 64-bit integer, whose positive
    // counterpart does not fit.
    Digits number{.digits = std::string(Strings::TrimStart(std::to_string(value), "-")), .negative = value < T{0}};
    // Taken before Normalise drops the trailing zeros: 1200 must keep point 4 when its digits
    // shrink to "12".
    number.point = static_cast<int>(number.digits.size());
    number.Normalise();
    return number;
}

/// Starts from the shortest digits that give the value back, so that 2.675 rounds as it reads.
template <std::floating_point T>
Digits ToDigits(T value) {
    char buffer[40];
    const auto* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
    // 2.675 arrives as "2.675e+00", which gives the digits "2675" and the exponent 0. The point is
    // one more than the exponent because the digits are read as 0.2675.
    const auto pieces = Strings::Split(std::string_view(buffer, end - buffer), 'e');
    Digits number{Strings::Replace(pieces[0], ".", ""), *Strings::ParseInt(pieces[1]) + 1, value < 0};
    number.Normalise();
    return number;
}

// With a first group of 3 and others of 2, separators fall where 3, 5 and 7 digits remain, as in
// 12,34,567. Raising a size of 0 to 1 avoids a division by zero.
bool StartsGroup(int digitsToTheRight, const NumberSymbols& symbols) {
    const int beyondFirst = digitsToTheRight - symbols.firstGroupSize;
    return digitsToTheRight > 0 && beyondFirst >= 0 && beyondFirst % std::max(symbols.otherGroupSize, 1) == 0;
}

std::string Plain(Digits number, const Layout& layout, const NumberSymbols& symbols) {
    // Zero must keep point 0, or the loop below would print it as "00".
    if (layout.percent && !number.digits.empty()) {
        number.point += 2;
    }
    // Scaling to percent comes first, so 0.12345 at two decimals rounds to 12.35.
    number.KeepDigits(number.point + layout.mostDecimals);

    std::string text = (number.negative ? symbols.minusSign : "") + layout.prefix;
    for (int left = std::max(number.point, layout.leastWholeDigits); left > 0; --left) {
        text += number.At(number.point - left);
        if (layout.grouped && StartsGroup(left - 1, symbols)) {
            text += symbols.groupSeparator;
        }
    }
    const int decimals = std::max(static_cast<int>(number.digits.size()) - number.point, layout.leastDecimals);
    if (decimals > 0) {
        text += symbols.decimalSeparator;
    }
    for (int i = 0; i < decimals; ++i) {
        text += number.At(number.point + i);
    }
    return text + layout.suffix;
}

std::string Scientific(Digits number, Layout mantissa, char letter, int exponentDigits, const NumberSymbols& symbols) {
    // Rounding comes before the exponent is read, since a carry can raise it: 9.99 at one decimal
    // becomes "1" with point 2, so its exponent is 1. Setting the point to 1 then leaves Plain one
    // whole digit.
    number.KeepDigits(mantissa.mostDecimals + 1);
    const int exponent = number.digits.empty() ? 0 : std::exchange(number.point, 1) - 1;
    mantissa.suffix = fmt::format("{}{:+0{}}", letter, exponent, exponentDigits + 1);
    return Plain(std::move(number), mantissa, symbols);
}

/// The shortest form, with an exponent only for the very small and for more than `wholeDigits` whole digits.
std::string General(Digits number, int wholeDigits, const NumberSymbols& symbols) {
    // More decimals than the shortest form of a double needs within the limits below, so no digit
    // is cut.
    const Layout everyDigit{.mostDecimals = 99};
    if (number.point > wholeDigits || number.point < -3) {
        return Scientific(std::move(number), everyDigit, 'E', 2, symbols);
    }
    return Plain(std::move(number), everyDigit, symbols);
}

// None means that the pattern is a picture: "F2" and "N" are standard, while "F123" and "0.00" are
// not.
std::optional<StandardPattern> ReadStandard(std::string_view pattern) {
    if (pattern.empty()) {
        return StandardPattern{'G', std::nullopt};
    }
    const auto precision = pattern.substr(1);
    if (!std::isalpha(static_cast<unsigned char>(pattern[0])) || precision.size() > 2 ||
        precision.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return StandardPattern{pattern[0], Strings::ParseInt(precision)};
}

Layout ReadPicture(std::string_view picture) {
    Layout layout{.leastWholeDigits = 0};
    bool started = false;
    bool afterPoint = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '.') {
            started = afterPoint = true;
        } else if (c == ',' && started && !afterPoint) {
            layout.grouped = true;
        } else if ((c == '0' || c == '#') && afterPoint) {
            ++layout.mostDecimals;
            // A '0' fixes every decimal up to its own place, so "0.0#" asks for at least one and
            // at most two.
            layout.leastDecimals = c == '0' ? layout.mostDecimals : layout.leastDecimals;
        } else if (c == '0' || c == '#') {
            started = true;
            // After the first '0' each later placeholder counts too, so "0##" asks for three
            // digits. "#" alone asks for none and prints zero as empty text.
            layout.leastWholeDigits += c == '0' || layout.leastWholeDigits > 0 ? 1 : 0;
        } else {
            layout.percent |= c == '%';
            // An escaped character is copied untested, so an escaped percent sign is shown without
            // scaling the number.
            const bool escape = c == '\\' && i + 1 < picture.size();
            (started ? layout.suffix : layout.prefix) += escape ? picture[++i] : c;
        }
    }
    return layout;
}

template <class T>
std::string Hexadecimal(T value, StandardPattern pattern) {
    // A negative value that fits 32 bits is shown in 32 bits.
    const auto bits =
        std::in_range<std::int32_t>(value) ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
    const auto text = fmt::format("{:0{}x}", bits, pattern.precision.value_or(1));
    return pattern.letter == 'X' ? Strings::ToUpper(text) : text;
}

template <class T>
std::string ApplyPattern(T value, std::string_view pattern, const NumberSymbols& symbols) {
    if constexpr (std::floating_point<T>) {
        // These have no digits or exponent for ToDigits to split, so they leave here whatever the
        // pattern is.
        if (!std::isfinite(value)) {
            return std::isnan(value) ? "NaN" : value < 0 ? symbols.minusSign + "Infinity" : "Infinity";
        }
    }
    auto number = ToDigits(value);
    const auto standard = ReadStandard(pattern);
    if (!standard) {
        return Plain(std::move(number), ReadPicture(pattern), symbols);
    }

    const auto letter = static_cast<char>(std::toupper(standard->letter));
    // For floating-point values 'X' and 'D' reach the default case below and throw.
    if constexpr (std::integral<T>) {
        if (letter == 'X') {
            return Hexadecimal(value, *standard);
        }
        if (letter == 'D') {
            return Plain(std::move(number), {.leastWholeDigits = std::max(standard->precision.value_or(1), 1)},
                         symbols);
        }
    }

    const int decimals = standard->precision.value_or(letter == 'E' ? 6 : 2);
    Layout layout{.leastDecimals = decimals, .mostDecimals = decimals, .grouped = letter == 'N' || letter == 'P'};
    switch (letter) {
        case 'P':
            layout.percent = true;
            layout.suffix = " %";
            [[fallthrough]];
        case 'F':
        case 'N': return Plain(std::move(number), layout, symbols);
        case 'E': return Scientific(std::move(number), layout, standard->letter, 3, symbols);
        case 'G':
            // A missing precision, or 0, falls through to the shortest form. A given one both
            // rounds and limits the whole digits: 1234 with "G3" gives 1.23E+03.
            if (standard->precision > 0) {
                number.KeepDigits(*standard->precision);
                return General(std::move(number), *standard->precision, symbols);
            }
            [[fallthrough]];
        // The longest 64-bit integer has 20 digits, so integers get no exponent here.
        case 'R': return General(std::move(number), std::integral<T> ? 20 : std::same_as<T, float> ? 7 : 15, symbols);
        default: throw FormatError(fmt::format("'{}' is not a pattern for the number {}", pattern, value));
    }
}

}  // namespace

std::string Apply(std::int64_t value, std::string_view pattern, const NumberSymbols& symbols) {
    return ApplyPattern(value, pattern, symbols);
}

std::string Apply(std::uint64_t value, std::string_view pattern, const NumberSymbols& symbols) {
    return ApplyPattern(value, pattern, symbols);
}

std::string Apply(float value, std::string_view pattern, const NumberSymbols& symbols) {
    return ApplyPattern(value, pattern, symbols);
}

std::string Apply(double value, std::string_view pattern, const NumberSymbols& symbols) {
    return ApplyPattern(value, pattern, symbols);
}

}  // namespace NumberFormat
