/*
 * Computes each texel of the eye texture on its own from its place, with the eye's centre at the
 * origin and distances in openings. PaintEye reads the recipe once, then packs gradient, pupil and
 * highlight into one colour. Pupil and glints both go through Inside, so they share one edge
 * softness.
 */
#include "bake/cats/EyePainter.h"

#include "bake/geometry/Noise.h"
#include "bake/geometry/Recipe.h"

#include <algorithm>

namespace Bake {
namespace {

/// The texture's half width, in openings.
constexpr float EXTENT = 1.3f;
constexpr float EDGE = 0.022f;

struct Glint {
    Vec2 Centre{0.0f};
    float Radius = 0.0f;
    float Strength = 1.0f;
    bool Star = false;
};

float Inside(float outside) {
    return 1.0f - glm::smoothstep(-EDGE, EDGE, outside);
}

float Shine(const Glint& glint, Vec2 place) {
    const Vec2 offset = glm::abs(place - glint.Centre);
    // The exponent below 1 pulls the shape in between the axes: (0.2, 0) is 0.2 away but (0.2,
    // 0.2) about 0.61, which leaves four points.
    const float starDistance = std::pow(std::pow(offset.x, 0.62f) + std::pow(offset.y, 0.62f), 1.0f / 0.62f);
    return Inside((glint.Star ? starDistance : glm::length(offset)) - glint.Radius) * glint.Strength;
}

/// The iris is shaded by the upper lid, glows below the pupil, darkens at its rim and has faint spokes.
float IrisTone(Vec2 place, float spokes) {
    const float radius = glm::length(place);
    const Vec2 direction = place / std::max(radius, 1e-4f);
    const float tone = 0.55f - 0.42f * place.y + spokes * Noise::Smooth(Vec3(direction * 6.0f, radius), 4);
    return std::clamp(tone * (1.0f - 0.6f * glm::smoothstep(0.82f, 1.12f, radius)), 0.0f, 1.0f);
}

}  // namespace

std::vector<Vec3> PaintEye(const DataNode& eye) {
    eye.AllowOnly({"pupil", "spokes", "glints"});
    const Vec2 pupil = eye.Require("pupil").AsVec2();
    const float spokes = Or(eye["spokes"], 0.08f);
    std::vector<Glint> glints;
    for (const DataNode& glint : eye["glints"].Items()) {
        glint.AllowOnly({"at", "radius", "strength", "star"});
        glints.push_back({glint.Require("at").AsVec2(), glint.Require("radius").AsFloat(), Or(glint["strength"], 1.0f),
                          Or(glint["star"], false)});
    }

    std::vector<Vec3> texels;
    for (int y = 0; y < EYE_TEXTURE_SIZE; ++y) {
        for (int x = 0; x < EYE_TEXTURE_SIZE; ++x) {
            // Samples texel centres and flips y, so the first texel is at about (-1.29, 1.29).
            const Vec2 place = ((Vec2(x, y) + 0.5f) / (EYE_TEXTURE_SIZE * 0.5f) - 1.0f) * Vec2(EXTENT, -EXTENT);
            float shine = 0.0f;
            for (const Glint& glint : glints) {
                shine = std::max(shine, Shine(glint, place));
            }
            // Multiplying by pupil.x turns the ratio back into openings, so EDGE keeps its meaning
            // at the pupil's sides.
            texels.emplace_back(IrisTone(place, spokes), Inside((glm::length(place / pupil) - 1.0f) * pupil.x), shine);
        }
    }
    return texels;
}

}  // namespace Bake
