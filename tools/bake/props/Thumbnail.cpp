/*
 * Ray casts shaded patches into a small picture with an outline. DrawThumbnail fits a square to
 * what the patches cover of the camera's plane, casts a parallel ray for each sample, averages the
 * samples down to the asked size and then adds the line. Colours stay premultiplied until Outlined
 * divides them by their alpha, so it has to come after the averaging.
 */
#include "bake/props/Thumbnail.h"

#include <unordered_map>

#include "bake/props/Daylight.h"

namespace Bake {
namespace {

constexpr int Oversampling = 2;
constexpr float Margin = 1.07f;
constexpr float Exposure = 1.07f;
constexpr float CameraDistance = 100;
constexpr Vec4 LineColour{0.29f, 0.21f, 0.28f, 0.5f};

/// What the patches cover of a camera's plane.
Rect Extent(const std::vector<ShadedPatch>& patches, Quat camera) {
    Bounds seen;
    for (const ShadedPatch& patch : patches) {
        for (const Patch::Vertex& vertex : patch.Surface.Vertices) seen.Include(glm::inverse(camera) * vertex.Position);
    }
    return Rect::FromMinMax(seen.min, seen.max);
}

/// Takes premultiplied colours and gives straight ones.
Raster Outlined(Raster picture) {
    const Raster spread = picture.Blurred().Blurred();
    for (int y = 0; y < picture.Size().y; ++y) {
        for (int x = 0; x < picture.Size().x; ++x) {
            Vec4& texel = picture.At(x, y);
            // A spread alpha of 0.1 gives a clear texel 0.1 * 6 * 0.5 = 0.3 of the line, and from
            // 1/6 up it gets the full 0.5. An opaque texel gets none, as 1 - 1 = 0.
            const float line = std::min(spread.Clamped(x, y).a * 6, 1.0f) * LineColour.a * (1 - texel.a);
            texel += Vec4(Vec3(LineColour) * line, line);
            if (texel.a > 0) texel = Vec4(Vec3(texel) / texel.a, texel.a);
        }
    }
    return picture;
}

}  // namespace

Image DrawThumbnail(const std::vector<ShadedPatch>& patches, const Daylight& daylight, Vec2 view, int pixels) {
    std::vector<const Patch*> surfaces;
    // Keyed by address, since a hit names its surface by the pointer that the scene was given.
    std::unordered_map<const Patch*, const Raster*> texels;
    for (const ShadedPatch& patch : patches) {
        surfaces.push_back(&patch.Surface);
        texels[&patch.Surface] = &patch.Texels;
    }
    const RayScene scene(surfaces);
    const Quat camera = Maths::FromEuler({view, 0});
    const Rect extent = Extent(patches, camera);
    const float side = std::max(extent.width, extent.height) * Margin;

    const int samples = pixels * Oversampling;
    Raster picture{IVec2(samples)};
    for (int y = 0; y < samples; ++y) {
        for (int x = 0; x < samples; ++x) {
            // At 64 pixels there are 128 samples a side, the first at 0.5 / 128 - 0.5 = -0.496 of
            // the side from the centre.
            const Vec2 place = extent.Centre() + ((Vec2(x, y) + 0.5f) / Vec2(samples) - 0.5f) * side;
            const auto hit =
                scene.Cast(camera * Vec3(place, -CameraDistance), camera * Maths::Forward, 2 * CameraDistance);
            if (!hit) continue;
            const Patch::Vertex point = hit->Surface->Interpolate(hit->First, hit->Weights);
            const float light = hit->Surface->Look.Glows ? 1 : daylight.Unshadowed(point.Normal) * Exposure;
            picture.At(x, y) = Vec4(glm::min(Vec3(texels[hit->Surface]->Sample(point.Chart)) * light, 1.0f), 1);
        }
    }
    return Outlined(picture.Reduced(IVec2(Oversampling))).ToImage();
}

}  // namespace Bake
