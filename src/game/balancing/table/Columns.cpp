#include "game/balancing/table/Columns.h"

#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ToNumber;

template <class T, class Read>
Columns& Columns::Column(std::string_view key, T& field, const Read& read) {
    if (m_source) {
        field = read((*m_source)[key]);
    } else {
        (*m_target)[key] = field;
    }
    return *this;
}

Columns& Columns::Number(std::string_view key, int& field, std::optional<int> whenMissing) {
    const int fallback = whenMissing.value_or(field);
    return Column(key, field, [&](const Json& value) { return ToNumber<int>(value).value_or(fallback); });
}

Columns& Columns::Number(std::string_view key, float& field, std::optional<float> whenMissing) {
    const float fallback = whenMissing.value_or(field);
    return Column(key, field, [&](const Json& value) { return ToNumber<float>(value).value_or(fallback); });
}

Columns& Columns::NumberOrNull(std::string_view key, int& field) {
    if (m_target && field == -1) {
        (*m_target)[key] = nullptr;
        return *this;
    }
    return Number(key, field, -1);
}

Columns& Columns::Flag(std::string_view key, bool& field) {
    return Column(key, field, [&](const Json& value) { return value.BoolOr(field); });
}

Columns& Columns::NumericFlag(std::string_view key, bool& field, bool whenMissing) {
    int number = field;
    Number(key, number, whenMissing);
    field = number != 0;
    return *this;
}

Columns& Columns::Text(std::string_view key, std::string& field, std::string_view whenMissing) {
    return Column(key, field, [&](const Json& value) { return value.StringOr(whenMissing); });
}

Columns& Columns::AnyText(std::string_view key, std::string& field, std::string_view whenMissing) {
    return Column(key, field,
                  [&](const Json& value) { return value.IsNull() ? std::string(whenMissing) : value.ToString(); });
}

Columns& Columns::List(std::string_view key, std::vector<int>& field,
                       const std::function<std::vector<int>(const Json*)>& read) {
    return Column(key, field, [&](const Json& value) { return read(value.IsNull() ? nullptr : &value); });
}

Columns& Columns::List(std::string_view key, std::vector<float>& field,
                       const std::function<std::vector<float>(const Json*)>& read) {
    return Column(key, field, [&](const Json& value) { return read(value.IsNull() ? nullptr : &value); });
}
