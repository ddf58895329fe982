#pragma once

#include <memory>

/// One way to order records, or pointers to them: `std::ranges::sort(cats, CatDataLevelSorter)`.
template <class T>
struct Sorter {
    /// Below zero when `a` goes first, above when `b` does, and zero when this order cannot tell them apart.
    int (*Compare)(const T& a, const T& b);

    bool operator()(const T& a, const T& b) const { return Compare(a, b) < 0; }
    /// Null goes last.
    bool operator()(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) const {
        return a && (!b || Compare(*a, *b) < 0);
    }
};

/// What sorters are made of. A key is a function, or a member, that gives a record's number or flag.
namespace SortBy {

template <auto Key>
constexpr auto Ascending = [](const auto& a, const auto& b) -> int {
    const auto first = std::invoke(Key, a), second = std::invoke(Key, b);
    return (first > second) - (first < second);
};

/// For a flag, those that have it go first.
template <auto Key>
constexpr auto Descending = [](const auto& a, const auto& b) -> int { return Ascending<Key>(b, a); };

/// The first of the sorters that tells two records apart decides.
template <const auto&... Sorters>
constexpr auto Composite = [](const auto& a, const auto& b) -> int {
    for (const auto* sorter : {&Sorters...}) {
        if (const int order = sorter->Compare(a, b)) return order;
    }
    return 0;
};

}  // namespace SortBy
