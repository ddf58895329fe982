#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Ombrel::UI::SetPropertyUtility {

/// Stores a value only when it differs, and says whether it did, so that a setter marks its graphic or layout for
/// rebuilding only on a real change.
template <class T>
    requires(!std::is_pointer_v<T>)
bool SetStruct(T& currentValue, T newValue) {
    if (currentValue == newValue) return false;
    currentValue = std::move(newValue);
    return true;
}

/// For what is held by pointer: two nulls are equal, and so are two that point at equal values.
template <class T>
bool SetClass(std::shared_ptr<T>& currentValue, std::shared_ptr<T> newValue) {
    const bool equal = currentValue == newValue || (currentValue && newValue && [&] {
                           if constexpr (std::equality_comparable<T>) return *currentValue == *newValue;
                           return false;
                       }());
    if (equal) return false;
    currentValue = std::move(newValue);
    return true;
}

}  // namespace Ombrel::UI::SetPropertyUtility
