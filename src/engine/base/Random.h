#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

/// A small seedable generator that gives the same numbers on every machine. Not for secrets.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    /// Seeded by the text alone, the same on every machine and in every run.
    static Random Of(std::string_view text);

    /// The game's source of chance, for the main thread. Tests and the play driver assign a seeded one.
    static Random& Shared();

    uint64_t Next();
    /// From 0 up to, but not including, 1.
    float Value();
    /// From `min` up to, but not including, `max`; `min` when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max) { return min + (max - min) * Value(); }

    template <class List>
    void Shuffle(List& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
    }

private:
    uint64_t m_state;
};
