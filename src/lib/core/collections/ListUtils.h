#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base/Random.h"

/// What the standard algorithms don't already do for a vector. The "Fast" removals move the last element into the gap,
/// so they change the order. Whatever picks an element gives a default one from an empty list.
namespace ListUtils {

template <class T>
T First(const std::vector<T>& list) {
    return list.empty() ? T() : list.front();
}

template <class T>
T Last(const std::vector<T>& list, std::size_t countBack = 0) {
    return countBack < list.size() ? list[list.size() - 1 - countBack] : T();
}

template <class T>
T PopLast(std::vector<T>& list) {
    T last = std::move(list.at(list.size() - 1));
    list.pop_back();
    return last;
}

/// -1 when absent.
template <class T>
int IndexOfValue(const std::vector<T>& list, const auto& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class T>
bool ContainsValue(const std::vector<T>& list, const auto& item) {
    return IndexOfValue(list, item) >= 0;
}

template <class T>
void AddIfNotExist(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (!ContainsValue(list, item)) list.push_back(item);
}

template <class T>
void FastEraseAt(std::vector<T>& list, std::size_t index) {
    std::swap(list.at(index), list.at(list.size() - 1));
    list.pop_back();
}

template <class T>
bool FastErase(std::vector<T>& list, const auto& item) {
    const int index = IndexOfValue(list, item);
    if (index >= 0) FastEraseAt(list, index);
    return index >= 0;
}

/// Asks about the elements from the last to the first.
template <class T>
void FastRemoveAll(std::vector<T>& list, auto predicate) {
    for (auto index = list.size(); index-- > 0;) {
        if (predicate(list[index])) FastEraseAt(list, index);
    }
}

template <class T>
void Exclude(std::vector<T>& list, const auto& excluded) {
    std::erase_if(list, [&](const T& item) { return std::ranges::count(excluded, item) > 0; });
}

template <class T>
void FastExclude(std::vector<T>& list, const auto& excluded) {
    FastRemoveAll(list, [&](const T& item) { return std::ranges::count(excluded, item) > 0; });
}

template <class List>
std::ranges::range_value_t<List> RandomItem(const List& list, int startIndex = 0) {
    const int count = static_cast<int>(std::size(list));
    if (startIndex >= count) return {};
    return list[Random::Shared().Range(startIndex, count)];
}

template <class T>
T RandomAndRemove(std::vector<T>& list) {
    if (list.empty()) return T();
    std::swap(list[Random::Shared().Range(0, static_cast<int>(list.size()))], list.back());
    return PopLast(list);
}

template <class T>
void Shuffle(std::vector<T>& list) {
    Random::Shared().Shuffle(list);
}

/// Puts a random sample in the first `n` places.
template <class T>
void ShuffleForN(std::vector<T>& list, int n) {
    const int count = static_cast<int>(list.size());
    for (int k = 0; k < std::min(count, n); ++k) std::swap(list[k], list[Random::Shared().Range(k, count)]);
}

/// Stable, and safe with a comparison that is no strict order. `compare` answers below, at or above zero.
template <class T, class Compare = std::compare_three_way>
void InsertionSort(std::vector<T>& list, Compare compare = {}) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        for (auto at = i; at > 0 && compare(list[at - 1], list[at]) > 0; --at) std::swap(list[at - 1], list[at]);
    }
}

/// For handles to scene objects or to components; those that are gone are skipped.
template <class T>
void SetActive(const std::vector<T>& list, bool active) {
    for (const auto& item : list) {
        if (!item) continue;
        if constexpr (requires { item->Object(); }) {
            item->Object().SetActive(active);
        } else {
            item->SetActive(active);
        }
    }
}

}  // namespace ListUtils
