#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// The names and values of one enumeration. Use it through `EnumName`, `ParseEnum` and `EnumValues`.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int64_t value;
    };

    template <class E>
    EnumTable(std::string_view names, std::initializer_list<E> values) : EnumTable(names) {
        auto entry = m_entries.begin();
        for (const E value : values) (entry++)->value = static_cast<int64_t>(value);
    }

    /// The first name of the value, or its number when it has none.
    std::string Name(int64_t value) const;
    std::optional<int64_t> Parse(std::string_view name, bool ignoreCase) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    explicit EnumTable(std::string_view names);

    std::vector<Entry> m_entries;
};

/// Gives an enumeration its names. Write it at namespace scope, in the enumeration's own namespace:
/// `VELMORA_ENUM(Cat::Sex, Male, Female)`.
#define VELMORA_ENUM(Enumeration, ...)                                                               \
    [[maybe_unused]] inline const EnumTable& DescribeEnum(Enumeration) {                             \
        using enum Enumeration;                                                                      \
        static const EnumTable table(#__VA_ARGS__, std::initializer_list<Enumeration>{__VA_ARGS__}); \
        return table;                                                                                \
    }

/// Gives a bit-set enumeration `|`, `&`, `~`, `|=` and `&=`.
#define VELMORA_FLAGS(E)                                  \
    [[maybe_unused]] constexpr E operator|(E a, E b) {    \
        return E(EnumValue(a) | EnumValue(b));            \
    }                                                     \
    [[maybe_unused]] constexpr E operator&(E a, E b) {    \
        return E(EnumValue(a) & EnumValue(b));            \
    }                                                     \
    [[maybe_unused]] constexpr E operator~(E a) {         \
        return E(~EnumValue(a));                          \
    }                                                     \
    [[maybe_unused]] constexpr E& operator|=(E& a, E b) { \
        return a = a | b;                                 \
    }                                                     \
    [[maybe_unused]] constexpr E& operator&=(E& a, E b) { \
        return a = a & b;                                 \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };

template <class E>
constexpr auto EnumValue(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

/// Whether every bit of `flag` is set.
template <class E>
constexpr bool HasFlag(E set, E flag) {
    return (EnumValue(set) & EnumValue(flag)) == EnumValue(flag);
}

template <NamedEnum E>
std::string EnumName(E value) {
    return DescribeEnum(value).Name(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = DescribeEnum(E{}).Parse(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// In the order in which they were named.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : DescribeEnum(E{}).Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}
