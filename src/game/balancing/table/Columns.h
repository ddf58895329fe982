#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Json;

/// Ties the keys of a dictionary to the fields of a record, so that a record names each of its columns once and is
/// both read and written from that. When reading, a key that is missing, null or of the wrong kind gives
/// `whenMissing`; where none is given, the field keeps the value it was constructed with.
class Columns {
public:
    static Columns Reading(const Json& source) { return Columns(&source, nullptr); }
    static Columns Writing(Json& target) { return Columns(nullptr, &target); }

    /// Takes any number. A real rounds to the nearest integer, halves to even.
    Columns& Number(std::string_view key, int& field, std::optional<int> whenMissing = {});
    Columns& Number(std::string_view key, float& field, std::optional<float> whenMissing = {});
    /// As `Number`, but -1 is written as null.
    Columns& NumberOrNull(std::string_view key, int& field);
    /// An enumeration that travels as its number. A number that it does not name is kept.
    template <class E>
    Columns& Enum(std::string_view key, E& field, std::optional<std::type_identity_t<E>> whenMissing = {}) {
        int number = static_cast<int>(field);
        Number(key, number, static_cast<int>(whenMissing.value_or(field)));
        field = static_cast<E>(number);
        return *this;
    }

    Columns& Flag(std::string_view key, bool& field);
    /// A flag that travels as 0 or 1, as those of the settings do.
    Columns& NumericFlag(std::string_view key, bool& field, bool whenMissing);

    Columns& Text(std::string_view key, std::string& field, std::string_view whenMissing = {});
    /// As `Text`, but any other value gives its text form: a cell that holds one id may arrive as a number.
    Columns& AnyText(std::string_view key, std::string& field, std::string_view whenMissing = {});

    /// Written as an array. Lists arrive in many shapes, so `read` gets the value, or none when it is missing or null.
    Columns& List(std::string_view key, std::vector<int>& field,
                  const std::function<std::vector<int>(const Json*)>& read);
    Columns& List(std::string_view key, std::vector<float>& field,
                  const std::function<std::vector<float>(const Json*)>& read);

private:
    Columns(const Json* source, Json* target) : m_source(source), m_target(target) {}

    template <class T, class Read>
    Columns& Column(std::string_view key, T& field, const Read& read);

    const Json* m_source;
    Json* m_target;
};
