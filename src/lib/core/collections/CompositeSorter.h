#pragma once

#include <functional>
#include <vector>

namespace Ombrel::Core {

/// Orders by the first of its comparers that tells two items apart. A comparer answers below, at or above zero.
template <class T>
class CompositeSorter {
public:
    using Comparer = std::function<int(const T&, const T&)>;

    CompositeSorter(std::initializer_list<Comparer> comparers) : m_comparers(comparers) {}
    explicit CompositeSorter(std::vector<Comparer> comparers) : m_comparers(std::move(comparers)) {}

    int Compare(const T& x, const T& y) const {
        for (const auto& comparer : m_comparers) {
            if (const int order = comparer(x, y); order != 0) return order;
        }
        return 0;
    }

    /// "Comes before", for the standard sorts.
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

private:
    std::vector<Comparer> m_comparers;
};

}  // namespace Ombrel::Core
