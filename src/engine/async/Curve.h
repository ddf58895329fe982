#pragma once

#include <optional>
#include <vector>

#include "engine/async/Ease.h"

class DataNode;

/// A value over time. Authored as an ease's name (`OutBack`, from 0 to 1 over 0..1), as a constant, or as keys
/// `[[time, value], ...]`, which it passes through smoothly; `[time, value, inSlope, outSlope]` sets a key's slopes.
class Curve {
public:
    struct Key {
        float time = 0, value = 0, inSlope = 0, outSlope = 0;
    };

    Curve() = default;
    Curve(Ease ease) : m_keys{{0, 0}, {1, 1}}, m_ease(ease) {}
    explicit Curve(std::vector<Key> keys) : m_keys(std::move(keys)) {}
    static Curve FromData(const DataNode& node);

    /// Holds the first and last value outside the keys; 0 without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_keys; }
    float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

private:
    std::vector<Key> m_keys;
    std::optional<Ease> m_ease;
};
