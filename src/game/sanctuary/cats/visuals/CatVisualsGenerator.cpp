/*
 * Draws a cat's coat on the GPU from colour ramps and pattern masks. Gradients are sampled into
 * ramp textures first; CreateOrUpdateAlbedoTexture then hands the ramps and masks to the bake
 * material, fills the albedo and detail targets with one full-screen draw, and stores the eye
 * textures beside them.
 */
#include "game/sanctuary/cats/visuals/CatVisualsGenerator.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

namespace CatVisualsGenerator {
namespace {

constexpr int BodyRampLayers = 4;

std::shared_ptr<RenderTarget> NewTarget() {
    return std::make_shared<RenderTarget>(PixelSize{ALBEDO_TEXTURE_SIZE, ALBEDO_TEXTURE_SIZE},
                                          RenderTargetOptions{.depth = false, .mipmaps = true});
}

// Refilling keeps the same texture object, so whoever still holds the pointer sees the new
// colours.
TexturePtr CreateOrUpdateRamp(TexturePtr texture, const Gradient& gradient) {
    if (!texture) return std::make_shared<Texture>(CreateGradient(gradient));
    texture->SetPixels(CreateGradient(gradient));
    return texture;
}

}  // namespace

VisualTextureTargets::VisualTextureTargets() : Albedo(NewTarget()), Detail(NewTarget()) {}

// The ramps and the eye texture are left alone, since the caches and other looks may hold them
// too.
void VisualTextureTargets::Release() {
    Albedo->Release();
    Detail->Release();
}

Image CreateGradient(const Gradient& gradient) {
    Image ramp(GRADIENT_MAP_WIDTH, 1);
    for (int x = 0; x < GRADIENT_MAP_WIDTH; ++x) {
        // Texel 64 samples the gradient at 64 / 128 = 0.5.
        ramp.SetPixel(x, 0, Colour32::From(gradient.Evaluate(static_cast<float>(x) * INV_GRADIENT_MAP_WIDTH)));
    }
    return ramp;
}

TexturePtr CreateOrUpdateGradientBodyTextures(TexturePtr textures, const CatVisualsDatabase::Gradients& data) {
    // The array has four layers, of which the ramps below fill 0 to 2.
    if (!textures) textures = std::make_shared<Texture>(std::vector(BodyRampLayers, Image(GRADIENT_MAP_WIDTH, 1)));
    textures->SetPixels(CreateGradient(*data.FurColour), 0);
    textures->SetPixels(CreateGradient(*data.PrimaryPatternColour), 1);
    textures->SetPixels(CreateGradient(*data.SkinColour), 2);
    return textures;
}

TexturePtr CreateOrUpdateEyeGradientTexture(TexturePtr texture, const CatVisualsDatabase::Gradients& data) {
    return CreateOrUpdateRamp(std::move(texture), *data.EyeColour);
}

TexturePtr CreateOrUpdateSecondEyeGradientTexture(TexturePtr texture, const CatVisualsDatabase::Gradients& data) {
    return CreateOrUpdateRamp(std::move(texture), *data.SecondEyeColour);
}

TargetsPtr CreateOrUpdateAlbedoTexture(TargetsPtr targets, const GradientAndVisualsData& data) {
    if (!targets) targets = std::make_shared<VisualTextureTargets>();

    // The material is reused from bake to bake, so each input is set again, or the last cat's
    // value would carry over.
    Material& material = *data.BakeMaterial;
    material.SetTexture("_GradientMap", data.Gradients);
    material.SetTexture("_BaseMap", data.BaseMask);
    material.SetTexture("_PrimaryMap", data.PrimaryPatternMask);
    material.SetTexture("_SecondaryMap", data.SecondaryPatternMask);
    material.SetTexture("_SkinMap", data.SkinMask);
    material.SetTexture("_Detail", data.DetailTexture);
    material.SetKeyword("_PATTERN_MASK", data.MaskSecondaryPattern);
    material.SetInt("_ColourLogic", data.ColourLogic);
    material.SetKeyword("_LOGIC_ON", data.ColourLogic >= 1);

    Graphics::SetTarget(*targets->Albedo, targets->Detail.get());
    Graphics::DrawFullScreen(material);
    // Later draws would otherwise still go into this cat's textures.
    Graphics::ResetTarget();

    // The renderers need these beside the coat; a recycled set gets them replaced, along with its
    // pixels.
    targets->Gradient = data.Gradients;
    targets->EyeTexture = data.EyeTexture;
    targets->EyeGradient = data.EyeGradient;
    targets->SecondEyeGradient = data.SecondEyeGradient;
    return targets;
}

}  // namespace CatVisualsGenerator
