/*
 * Sorts authored colour keys by time and blends between the two around the time asked for.
 * Evaluate's binary search relies on the constructor's sort.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/assets/Values.h"

Gradient::Gradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // Stable, so two keys at one time keep their given order and make a hard step.
    std::ranges::stable_sort(m_keys, {}, &Key::time);
}

Gradient Gradient::FromData(const DataNode& data) {
    if (data.IsScalar()) return Gradient({{0, Values::ReadColour(data)}});
    std::vector<Key> keys;
    // Three colours give 1 / 2, so times 0, 0.5 and 1; the max keeps a single colour from dividing
    // by zero.
    const float spacing = 1 / std::max(static_cast<float>(data.Items().size()) - 1, 1.0f);
    for (const DataNode& item : data.Items()) {
        const float time =
            data.IsMap() ? DataNode(item.Key()).At(item).AsFloat() : spacing * static_cast<float>(keys.size());
        keys.push_back({time, Values::ReadColour(item)});
    }
    return Gradient(std::move(keys));
}

Colour Gradient::Evaluate(float time) const {
    if (m_keys.empty()) return Colour::White();
    // The first key strictly later than the time, so the span between the two blended keys is
    // above zero.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return next->colour;
    const Key& previous = *std::prev(next);
    if (next == m_keys.end()) return previous.colour;
    return Maths::Lerp(previous.colour, next->colour, Maths::InverseLerp(previous.time, next->time, time));
}
