#include "engine/render/effects/PostProcessPasses.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/effects/PostProcessProfile.h"

namespace {

/// As a share of the picture's height. Sixteen taps cannot fill a wider disc.
constexpr float LargestBlurRadius = 0.012f;

/// The radius of blur for what is infinitely far away, as a share of the picture's height: a thin lens in front of 35
/// mm film, with a unit of the world for a metre.
float RadiusAtInfinity(const DepthOfField& lens) {
    constexpr float FilmHeight = 0.024f;
    const float focalLength = lens.focalLength / 1000;
    if (lens.focusDistance <= focalLength || lens.aperture <= 0) return 0;
    return focalLength * focalLength / (lens.aperture * (lens.focusDistance - focalLength)) / FilmHeight / 2;
}

Material Pass(std::string_view shader) {
    return Material(Shader::Find(shader), RenderState::Flat(BlendMode::Opaque));
}

}  // namespace

namespace PostProcessPasses {

bool IsNoticeable(const DepthOfField& lens, int pictureHeight) {
    return RadiusAtInfinity(lens) * static_cast<float>(pictureHeight) >= 1;
}

void BlurOutOfFocus(const std::shared_ptr<RenderTarget>& source, RenderTarget& destination, const DepthOfField& lens,
                    float nearClip, float farClip) {
    // Blur is proportional to 1 - focus / distance, and 1 / distance runs evenly from the near plane to the far one.
    const Vec2 blurFromDepth(lens.focusDistance * (1 / nearClip - 1 / farClip), 1 - lens.focusDistance / nearClip);
    Material material = Pass("DepthOfField");
    material.SetTexture("_DepthTex", source->CopyDepth());
    material.SetVector("_BlurFromDepth", blurFromDepth * RadiusAtInfinity(lens) / LargestBlurRadius);
    material.SetVector("_LargestRadius", Vec2(1 / source->Size().Aspect(), 1) * LargestBlurRadius);

    const PixelSize half{(source->Width() + 1) / 2, (source->Height() + 1) / 2};
    std::shared_ptr<RenderTarget> blurred = source;
    for (const std::string_view step : {"SHRINK", "GATHER"}) {
        const auto next = RenderTarget::Temporary(half, {.depth = false});
        material.SetKeyword(step, true);
        Graphics::Blit(blurred, *next, &material);
        material.SetKeyword(step, false);
        blurred = next;
    }
    material.SetTexture("_BlurredTex", blurred);
    Graphics::Blit(source, destination, &material);
}

void SmoothEdges(const std::shared_ptr<RenderTarget>& source, RenderTarget& destination, bool fast) {
    Material material = Pass("Antialias");
    material.SetKeyword("FAST", fast);
    Graphics::Blit(source, destination, &material);
}

}  // namespace PostProcessPasses
