/*
 * Recognizes the command names of the legacy store and converts its values between kinds.
 * Value::To hands over to Converted, which first settles the same kind and an absent value, then
 * picks a branch by the target kind at compile time. Numeric branches draw on Worth for the
 * source's magnitude, and those for whole numbers and characters on Fitted for the range check.
 */
#include "lib/storage/legacy/Command.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"

namespace Ombrel::Core::Storage {

// Names must match exactly, case included. A new command stays unknown until it is listed here.
bool Command::IsKnown(std::string_view name) {
    constexpr std::string_view Names[] = {Single::Set,      Generic::Remove,     Generic::Clear,  List::BulkSet,
                                          List::Insert,     List::Remove,        List::RemoveAt,  List::Add,
                                          List::Clear,      Dictionary::BulkSet, Dictionary::Add, Dictionary::Remove,
                                          Dictionary::Clear};
    return std::ranges::find(Names, name) != std::end(Names);
}

std::string ToText(const Value& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::same_as<T, std::monostate>) {
                return {};
            } else if constexpr (std::same_as<T, char16_t>) {
                return Utf::ToUtf8(std::u16string_view(&held, 1));
            } else {
                return FormatValue(held);
            }
        },
        value);
}

namespace {

using KVS::Data::Decimal;

[[noreturn]] void NoMeaning() {
    throw std::invalid_argument("a legacy value has no meaning as that kind");
}

template <class T>
constexpr bool IsWhole = std::is_integral_v<T> && !std::same_as<T, bool> && !std::same_as<T, char16_t>;

// The cast drops a fraction, so callers round first. Bounds are inclusive: for uint8_t 255 passes
// and 256 throws. NaN needs its own test because it compares false with both bounds.
template <class T>
T Fitted(long double number) {
    if (std::isnan(number) || number < static_cast<long double>(std::numeric_limits<T>::lowest()) ||
        number > static_cast<long double>(std::numeric_limits<T>::max())) {
        throw std::out_of_range("a legacy value does not fit its new kind");
    }
    return static_cast<T>(number);
}

/// What a number, a truth or a decimal is worth; none for the kinds that no number stands for.
std::optional<long double> Worth(const Value& value) {
    return std::visit(
        []<class H>(const H& held) -> std::optional<long double> {
            if constexpr (std::is_arithmetic_v<H> && !std::same_as<H, char16_t>) {
                return static_cast<long double>(held);
            } else if constexpr (std::same_as<H, Decimal>) {
                return Strings::ParseDouble(held.ToString());
            } else {
                return std::nullopt;
            }
        },
        static_cast<const ValueKinds&>(value));
}

template <class T>
T Converted(const Value& value) {
    // A value of the same kind skips the checks below, so a double NaN comes back unchanged.
    if (const auto* held = std::get_if<T>(&value)) return *held;
    if (std::holds_alternative<std::monostate>(value)) return T{};
    const auto* text = std::get_if<std::string>(&value);
    if constexpr (std::same_as<T, std::string>) {
        return ToText(value);
    } else if constexpr (std::same_as<T, DateTime>) {
        if (!text) NoMeaning();
        return DateTime::Parse(*text);
    } else if constexpr (std::same_as<T, Decimal>) {
        // Without this refusal the character '7' would be turned into text and parsed as the
        // number 7.
        if (std::holds_alternative<char16_t>(value) || std::holds_alternative<DateTime>(value)) NoMeaning();
        const auto parsed = Decimal::Parse(text ? *text : ToText(value));
        if (!parsed) throw std::invalid_argument("a legacy text is not a number");
        return *parsed;
    } else if constexpr (std::same_as<T, bool>) {
        if (text) {
            if (const auto parsed = Strings::ParseBool(*text)) return *parsed;
            throw std::invalid_argument("a legacy text is not a truth value");
        }
        const auto worth = Worth(value);
        if (!worth) NoMeaning();
        // Any nonzero number is true, 0.5 included, since nothing is rounded here.
        return *worth != 0;
    } else if constexpr (std::same_as<T, char16_t>) {
        if (text) {
            // Counted in UTF-16 units, so a character that needs a surrogate pair is refused, as
            // is empty text.
            const auto units = Utf::ToUtf16(*text);
            if (units.size() != 1) throw std::invalid_argument("a legacy text is not one character");
            return units.front();
        }
        const bool whole =
            std::visit([]<class H>(const H&) { return IsWhole<H>; }, static_cast<const ValueKinds&>(value));
        // Only whole numbers name a character: 65 gives 'A', while a double 65.0, a truth or a
        // decimal is refused.
        if (!whole) NoMeaning();
        return Fitted<char16_t>(*Worth(value));
    } else {
        if (text) {
            // This parse tells two errors apart: abc is no number at all, while 12.5 is a number
            // but fails the whole-number parse below.
            const auto parsed = Strings::ParseDouble(*text);
            if (!parsed) throw std::invalid_argument("a legacy text is not a number");
            if constexpr (IsWhole<T>) {
                // Whole numbers are read whole, beyond what a double holds exactly.
                if constexpr (std::is_signed_v<T>) {
                    if (const auto whole = Strings::ParseLong(*text)) return Fitted<T>(*whole);
                } else {
                    if (const auto whole = Strings::ParseULong(*text)) return Fitted<T>(*whole);
                }
                throw std::invalid_argument("a legacy text is not a whole number");
            }
            return static_cast<T>(*parsed);
        }
        // A character converts to its code, so 'A' becomes 65; a floating-point target is refused.
        if (const auto* unit = std::get_if<char16_t>(&value)) {
            if constexpr (IsWhole<T>) return Fitted<T>(*unit);
            NoMeaning();
        }
        // Only a date-time still lacks a worth at this point.
        const auto worth = Worth(value);
        if (!worth) NoMeaning();
        if constexpr (IsWhole<T>) {
            // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before
            // the range check, so 255.4 still fits a uint8_t.
            return Fitted<T>(std::nearbyint(*worth));
        }
        return static_cast<T>(*worth);
    }
}

}  // namespace

template <class T>
T Value::To() const {
    return Converted<T>(*this);
}

// The body of To lives in this file, so a kind without an instantiation here fails to link
// elsewhere.
template bool Value::To<bool>() const;
template char16_t Value::To<char16_t>() const;
template int8_t Value::To<int8_t>() const;
template uint8_t Value::To<uint8_t>() const;
template int16_t Value::To<int16_t>() const;
template uint16_t Value::To<uint16_t>() const;
template int32_t Value::To<int32_t>() const;
template uint32_t Value::To<uint32_t>() const;
template int64_t Value::To<int64_t>() const;
template uint64_t Value::To<uint64_t>() const;
template float Value::To<float>() const;
template double Value::To<double>() const;
template KVS::Data::Decimal Value::To<KVS::Data::Decimal>() const;
template DateTime Value::To<DateTime>() const;
template std::string Value::To<std::string>() const;

}  // namespace Ombrel::Core::Storage
