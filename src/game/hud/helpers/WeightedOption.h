#pragma once

#include <concepts>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/base/Random.h"

/// The base of authored alternatives of which one is picked by chance.
struct WeightedOption {
    static void Describe(Type<WeightedOption>& type);

    float SelectionWeight = 1;
};

/// Each option has a chance in proportion to its weight. Null when none has any.
template <std::derived_from<WeightedOption> T>
const T* GetRandomWeightedItem(const std::vector<T>& collection) {
    float total = 0;
    for (const T& option : collection) total += std::max(option.SelectionWeight, 0.0f);

    float remaining = Random::Shared().Range(0.0f, total);
    const T* chosen = nullptr;
    for (const T& option : collection) {
        if (option.SelectionWeight <= 0) continue;
        chosen = &option;
        remaining -= option.SelectionWeight;
        if (remaining <= 0) break;
    }
    return chosen;
}
