#pragma once

#include <compare>
#include <string>
#include <string_view>

class BalancingDataBaseData;

/// A row's place in its table, built from the most significant part to the least:
///
///     key.Versions(*this).Ascending(Rarity).Ordinal(ID);
class SortKey {
public:
    /// The minimum client version and then the A/B version, both as collated text: 1.10.0 comes before 1.9.0.
    SortKey& Versions(const BalancingDataBaseData& row);
    SortKey& Ascending(int value);
    SortKey& Descending(int value);
    /// By character code, so "B" comes before "a".
    SortKey& Ordinal(std::string_view text);
    /// As a dictionary orders words: letter case only breaks ties.
    SortKey& Collated(std::string_view text);
    SortKey& CollatedDescending(std::string_view text);

    auto operator<=>(const SortKey&) const = default;

private:
    std::string m_bytes;
};
