/*
 * Hashes grid cells into repeatable numbers and blends the slopes they give at a cell's eight
 * corners into smooth noise.
 */
#include "bake/geometry/Noise.h"

namespace Bake::Noise {

Vec3 Hash(Vec3 cell, std::uint32_t seed) {
    // Goes through signed integers because converting a negative float straight to unsigned is
    // undefined.
    const glm::uvec3 at(glm::ivec3{cell});
    std::uint32_t bits = at.x * 0x8DA6B343u ^ at.y * 0xD8163841u ^ at.z * 0xCB1AB31Fu ^ seed * 0x9E3779B9u;
    bits = (bits ^ bits >> 16) * 0x7FEB352Du;
    bits = (bits ^ bits >> 15) * 0x846CA68Bu;
    bits ^= bits >> 16;
    return Vec3(bits & 1023u, bits >> 10 & 1023u, bits >> 20 & 1023u) / 1023.0f;
}

float Smooth(Vec3 point, std::uint32_t seed) {
    const Vec3 cell = glm::floor(point);
    const Vec3 within = point - cell;
    const Vec3 fade = within * within * (3.0f - 2.0f * within);
    float sum = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1, i >> 1 & 1, i >> 2);
        const Vec3 weight = glm::mix(1.0f - fade, fade, corner);
        // On a grid point only that corner has weight, and its offset is zero, so the noise is 0
        // there.
        sum += weight.x * weight.y * weight.z * glm::dot(Hash(cell + corner, seed) * 2.0f - 1.0f, within - corner);
    }
    return glm::clamp(sum * 2.0f, -1.0f, 1.0f);
}

}  // namespace Bake::Noise
