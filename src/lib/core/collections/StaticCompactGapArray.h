#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Ombrel::Core::Collections {

/// A large sparse table by integer index, such as by code point: runs of consecutive indices over one packed array.
/// It is filled once, and can then be read from any thread.
template <class T>
class StaticCompactGapArray {
public:
    /// Collects the items that replace the array's own when the scope ends.
    class PopulatorScope;

    PopulatorScope GetPopulatorScope() { return PopulatorScope(*this); }

    /// Null where there is no item.
    const T* Find(int index) const {
        const auto after = std::ranges::upper_bound(m_arraySpans, index, {}, &Span::start);
        if (after == m_arraySpans.begin()) return nullptr;
        const auto& span = *std::prev(after);
        return index - span.start < span.count ? &m_array[span.bufferIndex + index - span.start] : nullptr;
    }

    const T& operator[](int index) const {
        const auto* item = Find(index);
        if (!item) throw std::out_of_range("The sparse array has no item at that index");
        return *item;
    }

private:
    struct Span {
        int start;
        int count;
        int bufferIndex;
    };

    std::vector<Span> m_arraySpans;
    std::vector<T> m_array;
};

template <class T>
class StaticCompactGapArray<T>::PopulatorScope {
public:
    explicit PopulatorScope(StaticCompactGapArray& target) : m_target(target) {}
    PopulatorScope(const PopulatorScope&) = delete;
    ~PopulatorScope() { m_target = std::move(m_built); }

    /// Indices must ascend.
    void AddItem(int index, T item) {
        auto& spans = m_built.m_arraySpans;
        if (spans.empty() || index != spans.back().start + spans.back().count) {
            spans.push_back({index, 0, static_cast<int>(m_built.m_array.size())});
        }
        ++spans.back().count;
        m_built.m_array.push_back(std::move(item));
    }

private:
    StaticCompactGapArray& m_target;
    StaticCompactGapArray m_built;
};

}  // namespace Ombrel::Core::Collections
