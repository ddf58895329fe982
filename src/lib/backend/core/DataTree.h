#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "lib/backend/core/Helpers.h"

// The two ways in which the back end's records are read: strictly by kind, or converting whatever can be converted.

namespace Ombrel::Solvane {

/// The value under `key` when it is a `T`, by the rules of `Helpers`.
template <class T>
std::optional<T> Read(const Json& dataTree, std::string_view key) {
    return Helpers::ToTyped<T>(dataTree[key]);
}

/// The records that `create` makes of a list's elements, without those of which it makes none.
template <class Create>
auto ReadEach(const Json& list, Create create) {
    std::vector<std::remove_reference_t<decltype(*create(list))>> records;
    for (const Json& element : list.Elements()) {
        if (auto record = create(element)) records.push_back(std::move(*record));
    }
    return records;
}

/// Lenient conversions: numbers from numeric text, text from anything, and null as zero, false or empty. A value out of
/// range throws std::out_of_range, and a text that does not read throws std::invalid_argument.
namespace Convert {

/// No value of this kind converts, such as a list to a number.
struct InvalidCast : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int64_t ToLong(const Json& value);
int ToInt(const Json& value);
bool ToBool(const Json& value);
std::string ToText(const Json& value);
DateTime ToDateTime(const Json& value);

/// Converts the member under `key` if there is one.
template <class T>
std::optional<T> IfPresent(const Json& dataTree, std::string_view key, T (*convert)(const Json&)) {
    const Json* value = dataTree.Find(key);
    return value ? std::optional<T>(convert(*value)) : std::nullopt;
}

void LogFailure(const InvalidCast& error);

/// The record that `read` returns. A value of the wrong kind is logged and gives none; other faults go to the caller.
template <class Record, class Reader>
std::optional<Record> OrNone(Reader read) {
    try {
        return read();
    } catch (const InvalidCast& error) {
        LogFailure(error);
        return std::nullopt;
    }
}

}  // namespace Convert

}  // namespace Ombrel::Solvane
