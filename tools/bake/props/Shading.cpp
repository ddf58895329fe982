/*
 * Works out the texels of each patch by walking its chart and asking the daylight about the
 * surface point under each texel. Light does this coarsely and smooths the result, and Shade
 * multiplies it into the base colour, or into paint at the paint's own finer resolution.
 * CatchShadow does the reverse for a floor or wall: it keeps the missing light as alpha and crops
 * it to a small rectangle. Texels sit on the chart's corners throughout, so a raster has one more
 * texel than it has steps.
 */
#include "bake/props/Shading.h"

#include "bake/props/Contours.h"
#include "bake/props/Daylight.h"
#include "bake/props/Painting.h"

namespace Bake {
namespace {

constexpr float LightTexelsPerUnit = 4;
/// Larger patches are floors and walls, where a coarser light is not noticed.
constexpr float MostLightTexels = 20000;
// Stands in where Reaching gives nothing. On a patch it lasts only if no point has light; in a
// shadow it gives (1 - 0.6) * 1.75 = 0.7 before contact and the cut.
constexpr Vec3 BuriedLight{0.6f};

constexpr float ShadowTexelsPerUnit = 3;
constexpr Vec3 ShadowColour{0.24f, 0.11f, 0.15f};
// With no contact, light of 0.98 or more leaves a shadow clear, since 0.02 * 1.75 is just the
// 0.035 taken off.
constexpr float ShadowStrength = 1.75f;
/// Taken off every texel of a shadow, so that it ends without an edge.
constexpr float FaintestShadow = 0.035f;
/// The soft dark band where a thing meets the floor or the wall: how far it reaches and how dark it is at its heart.
constexpr float ContactReach = 1.4f;
constexpr float ContactStrength = 1.1f;

/// Sets each texel that a triangle covers to `value` of the surface there. The others stay clear.
template <class Value>
Raster Unfold(const Patch& patch, float texelsPerUnit, const Value& value) {
    // At least 3 each way, so that Blurred has a texel between the edges. A patch of 2 by 0.1 at 4
    // per unit gets 9 by 3.
    Raster raster(glm::max(IVec2(glm::ceil(patch.Size * texelsPerUnit)) + 1, 3));
    std::vector<bool> done(raster.Size().x * raster.Size().y);
    for (size_t first = 0; first < patch.Indices.size(); first += 3) {
        const auto texelOf = [&](size_t i) {
            return patch.Vertices[patch.Indices[first + i]].Chart * Vec2(raster.Size() - 1);
        };
        const Vec2 a = texelOf(0), b = texelOf(1), c = texelOf(2);
        const float area = Contours::Cross(b - a, c - a);
        // A triangle with no area on the chart covers no texel, and the weights below divide by
        // that area.
        if (std::abs(area) < 1e-5f) continue;
        const IVec2 min = glm::min(a, glm::min(b, c));
        const IVec2 max = glm::min(IVec2(glm::max(a, glm::max(b, c))) + 1, raster.Size() - 1);
        for (int y = min.y; y <= max.y; ++y) {
            for (int x = min.x; x <= max.x; ++x) {
                const Vec2 p(x, y);
                const Vec3 weights =
                    Vec3(Contours::Cross(b - p, c - p), Contours::Cross(c - p, a - p), Contours::Cross(a - p, b - p)) /
                    area;
                // The slack lets both neighbours claim a texel on their shared edge, so that
                // rounding cannot leave a hole. The first to claim it wins, and the costly value
                // is worked out once.
                if (std::min({weights.x, weights.y, weights.z}) < -1e-3f || done[y * raster.Size().x + x]) continue;
                done[y * raster.Size().x + x] = true;
                raster.At(x, y) = value(patch.Interpolate(first, weights));
            }
        }
    }
    return raster;
}

Raster Light(const Patch& patch, const Daylight& daylight) {
    if (patch.Look.Glows) return Raster({2, 2}, Vec4(1));
    // The limit sets in above an area of 1250. A wall of 100 by 50 gets sqrt(20000 / 5000) = 2
    // texels per unit.
    const float density = std::min(LightTexelsPerUnit, std::sqrt(MostLightTexels / (patch.Size.x * patch.Size.y)));
    Raster light = Unfold(patch, density, [&](const Patch::Vertex& point) {
        const auto reaching = daylight.Reaching(point.Position, point.Normal);
        // An alpha of 0 marks the point as a gap, so FillGaps draws light in from the nearest lit
        // texel and no dark rim shows where shapes sink into each other.
        return reaching ? Vec4(*reaching, 1) : Vec4(BuriedLight, 0);
    });
    light.FillGaps();
    return light.Blurred();
}

/// Seen at a slant, so that half as many rows are enough and more would shimmer.
bool LiesFlat(const Patch& patch) {
    return std::ranges::all_of(patch.Vertices, [](const Patch::Vertex& vertex) { return vertex.Normal.y > 0.99f; });
}

}  // namespace

// Without paint the light raster itself becomes the texture, as one colour needs no finer detail;
// a glowing patch then takes just 2 by 2 texels. With paint the light is sampled at each paint
// texel through the shared chart, and the result is not blurred, which would soften the paint.
ShadedPatch Shade(const Patch& patch, const Daylight& daylight) {
    const Finish& look = patch.Look;
    Raster light = Light(patch, daylight);
    if (!look.Paint) {
        for (int y = 0; y < light.Size().y; ++y) {
            for (int x = 0; x < light.Size().x; ++x) light.At(x, y) = Vec4(Vec3(light.At(x, y)) * look.Base, 1);
        }
        return {patch, std::move(light)};
    }
    Raster painted = Unfold(patch, Painting::TexelsPerUnit * look.Detail, [&](const Patch::Vertex& point) {
        return Vec4(look.Paint->Over(look.Base, point.Local) * Vec3(light.Sample(point.Chart)), 1);
    });
    painted.FillGaps();
    return {patch, LiesFlat(patch) ? painted.Reduced({1, 2}) : std::move(painted)};
}

std::optional<ShadedPatch> CatchShadow(Vec3 corner, Vec3 across, Vec3 up, float lift, const Daylight& daylight) {
    const Vec3 normal = glm::normalize(glm::cross(up, across));
    const IVec2 last = glm::ceil(Vec2(glm::length(across), glm::length(up)) * ShadowTexelsPerUnit);
    const auto place = [&](int x, int y) { return corner + across * (1.0f * x / last.x) + up * (1.0f * y / last.y); };

    Raster shadow(last + 1);
    // Starts inside out, so a max still at -1 after the loop means that no texel had any shadow.
    IVec2 min = last, max(-1);
    for (int y = 0; y <= last.y; ++y) {
        for (int x = 0; x <= last.x; ++x) {
            const float light = daylight.Reaching(place(x, y), normal).value_or(BuriedLight).g;
            const float contact = daylight.Crowding(place(x, y), normal, ContactReach) * ContactStrength;
            const float alpha = std::min(std::max((1 - light) * ShadowStrength + contact - FaintestShadow, 0.0f), 1.0f);
            // Clear texels carry the shadow's colour too, so the blur changes only the alpha.
            shadow.At(x, y) = Vec4(ShadowColour, alpha);
            if (alpha == 0) continue;
            // Two texels of margin: the inner one takes up the blur, and the outer one stays clear
            // because an edge is blurred only along itself. Where the rectangle ends sooner, the
            // shadow runs to its edge.
            min = glm::min(min, glm::max(IVec2(x, y) - 2, 0));
            max = glm::max(max, glm::min(IVec2(x, y) + 2, last));
        }
    }
    if (max.x < 0) return std::nullopt;

    Raster cropped(max - min + 1);
    for (int y = min.y; y <= max.y; ++y) {
        for (int x = min.x; x <= max.x; ++x) cropped.At(x - min.x, y - min.y) = shadow.At(x, y);
    }
    std::vector<Patch::Vertex> corners;
    for (const int y : {min.y, max.y}) {
        for (const int x : {min.x, max.x}) corners.push_back({place(x, y) + normal * lift, normal});
    }
    Patch patch = Patch::Grid(std::move(corners), 2);
    // Grid winds these corners against the normal, so they have to be turned.
    patch.Orient();
    return ShadedPatch{std::move(patch), cropped.Blurred()};
}

}  // namespace Bake
