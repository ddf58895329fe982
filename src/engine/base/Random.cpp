/*
 * Draws repeatable numbers from one 64-bit state that Next advances by a fixed step; Value and
 * Range each shape one such draw.
 */
#include "engine/base/Random.h"

#include <random>

Random& Random::Shared() {
    static Random shared(std::random_device{}());
    return shared;
}

Random Random::Of(std::string_view text) {
    // FNV-1a.
    uint64_t hash = 0xcbf29ce484222325;
    // The cast gives bytes above 127 the same value whether char is signed or not.
    for (const char letter : text) hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
    return Random(hash);
}

uint64_t Random::Next() {
    // SplitMix64.
    uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result stays below 1.
    return static_cast<float>(Next() >> 40) / (1 << 24);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The width is taken in 64 bits because the distance between two ints can exceed an int.
    return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{max} - min)));
}
