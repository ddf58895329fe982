/*
 * Parses text into a `Decimal`, writes it back and compares two of them. `Parse` spreads the text
 * into plain digits and a scale of zero or more, then rounds digits off the end until scale and
 * coefficient fit. Trailing zeros survive into `ToString`, but equality ignores them.
 */
#include "lib/storage/data/Decimal.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "engine/base/Strings.h"

namespace Ombrel::Core::KVS::Data {
namespace {

constexpr int LargestExponent = 1000;
constexpr int MostDigits = 29;

// 150 at scale 2 ends as 15 at scale 1, and zero loses its sign, so -0.0 equals 0.
auto Reduced(Decimal value) {
    while (value.scale > 0 && value.coefficient % 10 == 0) {
        value.coefficient /= 10;
        --value.scale;
    }
    return std::tuple(value.coefficient, value.scale, value.negative && value.coefficient != 0);
}

/// The number that `digits` spell once the last `dropped` of them are rounded away.
__uint128_t Rounded(std::string_view digits, std::ptrdiff_t dropped) {
    const auto kept = std::ssize(digits) - dropped;
    __uint128_t value = 0;
    for (std::ptrdiff_t i = 0; i < kept; ++i) value = value * 10 + (digits[i] - '0');
    // With no digits kept the first one still decides, so 5e-29 becomes 1 at scale 28.
    return value + (dropped > 0 && kept >= 0 && digits[kept] >= '5' ? 1 : 0);
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    const auto exponentAt = std::min(text.find_first_of("eE"), text.size());
    const auto exponent = exponentAt == text.size() ? 0 : Strings::ParseInt(text.substr(exponentAt + 1));
    if (!exponent || *exponent > LargestExponent || *exponent < -LargestExponent) return std::nullopt;

    std::string digits(text.substr(0, exponentAt));
    std::ptrdiff_t scale = -*exponent;
    if (const auto point = digits.find('.'); point != std::string::npos) {
        digits.erase(point, 1);
        scale += static_cast<std::ptrdiff_t>(digits.size() - point);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    for (; scale < 0; ++scale) digits += '0';

    const auto significant = Strings::TrimStart(digits, "0");
    auto dropped = std::max<std::ptrdiff_t>({0, scale - MaxScale, std::ssize(significant) - MostDigits});
    // Twenty-nine digits can still exceed 96 bits, but twenty-eight cannot, even after rounding
    // up.
    if (Rounded(significant, dropped) > MaxCoefficient) ++dropped;
    // Only digits after the point may go, so a number too large is refused.
    if (dropped > scale) return std::nullopt;
    return Decimal{Rounded(significant, dropped), static_cast<int>(scale - dropped), negative};
}

std::string Decimal::ToString() const {
    // Padded to one digit more than the scale, 5 at scale 3 is 0005, then 0.005.
    auto text = fmt::format("{:0{}}", coefficient, scale + 1);
    if (scale > 0) text.insert(text.size() - scale, 1, '.');
    return negative && coefficient != 0 ? "-" + text : text;
}

bool Decimal::operator==(const Decimal& other) const {
    return Reduced(*this) == Reduced(other);
}

}  // namespace Ombrel::Core::KVS::Data
