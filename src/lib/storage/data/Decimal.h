#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Ombrel::Core::KVS::Data {

/// An exact decimal number: a 96-bit coefficient over ten to the power `scale`. It is stored, never computed with.
/// 1.5 and 1.50 are equal, but each keeps its own digits.
struct Decimal {
    static constexpr int MaxScale = 28;
    static constexpr __uint128_t MaxCoefficient = (__uint128_t{1} << 96) - 1;

    /// A sign, digits with an optional full stop, and an optional exponent. Decimals that don't fit are rounded away.
    static std::optional<Decimal> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const Decimal& other) const;

    __uint128_t coefficient = 0;
    int scale = 0;
    bool negative = false;
};

}  // namespace Ombrel::Core::KVS::Data
