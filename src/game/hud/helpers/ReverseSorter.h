#pragma once

/// Turns a comparer round: `std::ranges::sort(cats, ReverseSorter{byRating})`.
template <class Comparer>
struct ReverseSorter {
    auto operator()(const auto& x, const auto& y) const { return comparer(y, x); }

    Comparer comparer;
};
