/*
 * Splits the text of an enumerator list into entries, whose values the header's constructor then
 * fills in by position. Both lookups walk the entries in that order, so the first match wins.
 */
#include "engine/base/Enum.h"

#include <algorithm>
#include <cctype>

EnumTable::EnumTable(std::string_view names) {
    constexpr std::string_view Separators = ", ";
    for (size_t start = 0; (start = names.find_first_not_of(Separators, start)) != std::string_view::npos;) {
        // After the last name `end` is npos: `substr` then cuts at the end of the text, and the
        // next search, starting from npos, ends the loop.
        const size_t end = names.find_first_of(Separators, start);
        m_entries.push_back({std::string(names.substr(start, end - start)), 0});
        start = end;
    }
}

std::string EnumTable::Name(int64_t value) const {
    const auto entry = std::ranges::find(m_entries, value, &Entry::value);
    return entry == m_entries.end() ? std::to_string(value) : entry->name;
}

std::optional<int64_t> EnumTable::Parse(std::string_view name, bool ignoreCase) const {
    const auto same = [ignoreCase](unsigned char a, unsigned char b) {
        return a == b || (ignoreCase && std::tolower(a) == std::tolower(b));
    };
    for (const auto& entry : m_entries) {
        if (std::ranges::equal(entry.name, name, same)) return entry.value;
    }
    return std::nullopt;
}
