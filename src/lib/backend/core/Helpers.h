#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>
#include <type_traits>

/// How all server data is read. A read never fails: a missing key, a null, a value of the wrong kind or a number that
/// does not fit answers false and leaves the default. Text is never taken for a number, nor a number for text.
///
///     const int level = Helpers::ValueOr(cat, "level", 1);
namespace Ombrel::Solvane::Helpers {

/// Lets the reads take a `Json` or a `Json::Object` without copying it. Anything but an object has no keys.
class Dictionary {
public:
    Dictionary(const Json& value) : m_members(&value.Members()) {}
    Dictionary(const Json::Object& members) : m_members(&members) {}

    const Json& operator[](std::string_view key) const { return (*m_members)[key]; }

private:
    const Json::Object* m_members;
};

/// A number as `T`. A real rounds to the nearest integer, halves to even; any number but zero is a true flag.
template <class T>
std::optional<T> ToNumber(const Json& value) {
    if (!value.IsNumber()) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, bool>) {
        return value.AsDouble() != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        const bool fits = std::abs(value.AsDouble()) <= std::numeric_limits<T>::max();
        return fits ? std::optional(static_cast<T>(value.AsDouble())) : std::nullopt;
    } else {
        const double rounded = std::nearbyint(value.AsDouble());
        if (value.IsReal() && !(std::abs(rounded) < 0x1p63)) {
            return std::nullopt;
        }
        const auto whole = value.IsReal() ? static_cast<std::int64_t>(rounded) : value.AsLong();
        return std::in_range<T>(whole) ? std::optional(static_cast<T>(whole)) : std::nullopt;
    }
}

/// A value as `T`: a number, `bool`, `std::string`, `Json::Array`, `Json::Object`, or `Json` for anything but null.
template <class T>
std::optional<T> ToTyped(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.IsBool() ? std::optional(value.AsBool()) : std::nullopt;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return ToNumber<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, Json::Array>) {
        return value.IsArray() ? std::optional(value.AsArray()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, Json::Object>) {
        return value.IsObject() ? std::optional(value.AsObject()) : std::nullopt;
    } else {
        static_assert(std::is_same_v<T, Json>, "Not a kind that server data holds");
        if (value.IsNull()) {
            return std::nullopt;
        }
        return std::optional<Json>(std::in_place, value);
    }
}

template <class T>
bool TryGetNumericValue(Dictionary dictionary, std::string_view key, std::type_identity_t<T> fallback, T& value) {
    const auto number = ToNumber<T>(dictionary[key]);
    value = number.value_or(fallback);
    return number.has_value();
}

template <class T>
bool TryGetTypedValue(Dictionary dictionary, std::string_view key, std::type_identity_t<T> fallback, T& value) {
    auto typed = ToTyped<T>(dictionary[key]);
    value = std::move(typed ? *typed : fallback);
    return typed.has_value();
}

template <class T>
bool TryGetTypedValue(Dictionary dictionary, std::string_view key, T& value) {
    return TryGetTypedValue(dictionary, key, T(), value);
}

/// `TryGetTypedValue` for callers that only want the value.
template <class T>
T ValueOr(Dictionary dictionary, std::string_view key, T fallback) {
    return ToTyped<T>(dictionary[key]).value_or(std::move(fallback));
}

inline std::string ValueOr(Dictionary dictionary, std::string_view key, const char* fallback) {
    return dictionary[key].StringOr(fallback);
}

/// A time outside the years 1 to 9999 becomes the nearest one inside them.
DateTime EpochTimeToUTCTime(std::int64_t seconds);

/// "[0: a, 1: b, ]", for logs.
template <class List>
std::string ListToString(const List& list) {
    std::string text = "[";
    for (int index = 0; const auto& element : list) {
        if constexpr (std::is_same_v<std::decay_t<decltype(element)>, Json>) {
            text += fmt::format("{0}: {1}, ", index++, element.ToString());
        } else {
            text += fmt::format("{0}: {1}, ", index++, element);
        }
    }
    return text + "]";
}

/// Renders an object as indented text: into `builder`, or into the log when there is none.
void LogResponse(const Json& data, int indentLevel = 0, std::string* builder = nullptr);

}  // namespace Ombrel::Solvane::Helpers
