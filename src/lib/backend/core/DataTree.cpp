/*
 * Converts JSON values leniently and tells failures apart by exception type, which matters because
 * `OrNone` turns only `InvalidCast` into an empty record. Integers of both widths go through
 * `ToLong`, so they share its treatment of null, flags and text.
 */
#include "lib/backend/core/DataTree.h"

#include "engine/base/Strings.h"
#include "lib/backend/core/LogID.h"
#include "lib/backend/core/Transport.h"

namespace Ombrel::Solvane::Convert {

namespace {

template <class T>
T Parsed(const std::optional<T>& value, std::string_view wanted) {
    if (!value) throw std::invalid_argument(Format("The text is not {0}.", wanted));
    return *value;
}

[[noreturn]] void ThrowInvalidCast(std::string_view wanted) {
    throw InvalidCast(Format("A value of this kind cannot be converted to {0}.", wanted));
}

}  // namespace

std::int64_t ToLong(const Json& value) {
    if (value.IsNull() || value.IsBool()) return value.BoolOr(false) ? 1 : 0;
    if (value.IsString()) {
        // Whole numbers are tried first because a double holds every integer exactly only up to
        // 2^53. "2.5" fails here and, with halves going to even, ends as 2.
        if (const auto whole = Strings::ParseLong(value.AsString())) return *whole;
        // A numeric text with a fraction rounds like a number does.
        return ToLong(Json(Parsed(Strings::ParseDouble(value.AsString()), "a number")));
    }
    if (!value.IsNumber()) ThrowInvalidCast("a number");
    if (const auto number = Helpers::ToNumber<std::int64_t>(value)) return *number;
    throw std::out_of_range("The number does not fit in 64 bits.");
}

// Adds only the narrower range check: 3000000000 passes `ToLong` but throws here.
int ToInt(const Json& value) {
    const std::int64_t number = ToLong(value);
    if (!std::in_range<int>(number)) throw std::out_of_range("The number does not fit in 32 bits.");
    return static_cast<int>(number);
}

bool ToBool(const Json& value) {
    if (value.IsNull() || value.IsBool()) return value.BoolOr(false);
    if (value.IsString()) return Parsed(Strings::ParseBool(value.AsString()), "true or false");
    if (!value.IsNumber()) ThrowInvalidCast("a flag");
    return value.AsDouble() != 0;
}

std::string ToText(const Json& value) {
    return Transport::QueryText(value);
}

// Numbers are refused, even a count of epoch seconds. Null gives a default `DateTime`, and text is
// parsed with the UTC kind.
DateTime ToDateTime(const Json& value) {
    if (value.IsNull()) return {};
    if (!value.IsString()) ThrowInvalidCast("a date and time");
    return Parsed(DateTime::TryParse(value.AsString(), DateTimeKind::Utc), "a date and time");
}

void LogFailure(const InvalidCast& error) {
    Log::Error(LogID::SOLVANE, error.what());
}

}  // namespace Ombrel::Solvane::Convert
