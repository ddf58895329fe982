#pragma once

#include <vector>

#include "engine/base/Maths.h"

class DataNode;

/// Colours along 0 to 1, blended between neighbouring keys. Authored as one colour, a list of evenly spaced colours, or
/// a map from position to colour: `{0: "#402010", 0.6: "#C08040", 1: "#FFFFFF"}`.
class Gradient {
public:
    struct Key {
        float time;
        Colour colour;

        bool operator==(const Key&) const = default;
    };

    /// White all along.
    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);

    static Gradient FromData(const DataNode& data);

    Colour Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_keys; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<Key> m_keys;
};
