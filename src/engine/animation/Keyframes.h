#pragma once

#include <vector>

#include "engine/async/Ease.h"
#include "engine/base/Maths.h"

class DataNode;

/// Up to four numbers that change over time. Authored as a constant, or
/// as a map from time to value in which a time may name the ease that leads to it: `{0: 0.8, 0.25 OutBack:
/// 1}`. A value is a number, a list, a colour, or true or false, which jumps; so does a key marked `Step`.
class Keyframes {
public:
    struct Key {
        float time = 0;
        Vec4 value{0.0f};
        Ease ease = Ease::Linear;
        /// The value before this key holds until its time.
        bool jumps = false;
    };

    /// Zero all along.
    Keyframes() = default;

    static Keyframes FromData(const DataNode& data);

    void Add(const Key& key);

    /// The first and last values hold outside the keys.
    Vec4 Sample(float time) const;

    bool IsEmpty() const { return m_keys.empty(); }
    float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

private:
    std::vector<Key> m_keys;
};
