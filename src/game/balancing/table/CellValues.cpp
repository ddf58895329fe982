#include "game/balancing/table/CellValues.h"

#include "engine/base/Strings.h"
#include "game/balancing/table/BalancingDataBaseData.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ToNumber;

namespace {

Json::Array Entries(const Json& value) {
    if (!value.IsString()) {
        return value.Elements();
    }
    const auto text = Strings::Replace(value.AsString(), "\"", "");
    if (text.empty()) {
        return {};
    }
    const auto parts = Strings::Split(text, '-');
    return Json::Array(parts.begin(), parts.end());
}

}  // namespace

std::vector<int> CellValues::IntList(const Json* value, const BadEntry& onBadEntry) {
    std::vector<int> numbers;
    if (!value) {
        return numbers;
    }
    std::optional<std::string> whole;
    for (const Json& entry : value->IsInteger() ? Json::Array(1, *value) : Entries(*value)) {
        auto number = entry.IsString() ? Strings::ParseInt(entry.AsString()) : ToNumber<int>(entry);
        if (!number) {
            if (!whole) {
                whole = Strings::Replace(value->ToString(), "\"", "");
            }
            number = onBadEntry(entry.ToString(), *whole);
        }
        if (number) {
            numbers.push_back(*number);
        }
    }
    return numbers;
}

std::vector<int> CellValues::IDs(const Json* value) {
    return IntList(value, [](std::string_view, std::string_view) { return std::nullopt; });
}

std::vector<float> CellValues::Reals(const Json* value) {
    std::vector<float> numbers;
    for (const Json& entry : value ? Entries(*value) : Json::Array()) {
        const auto number = entry.IsString() ? Strings::ParseFloat(entry.AsString()) : ToNumber<float>(entry);
        if (!number) {
            throw BalancingError(fmt::format("Unable to parse {0} as float", entry.ToString()));
        }
        numbers.push_back(*number);
    }
    return numbers;
}

bool CellValues::IsID(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos && Strings::ParseInt(text);
}
