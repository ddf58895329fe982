#pragma once

#include <memory>

#include "game/model/cats/CatVisualsDatabase.h"

class Image;
class Material;
class RenderTarget;
class Texture;

/// The steps that bake a cat's textures. Each fills the texture it is given, or a new one when that is null.
namespace CatVisualsGenerator {

inline constexpr int GRADIENT_MAP_WIDTH = 128;
inline constexpr float INV_GRADIENT_MAP_WIDTH = 1.0f / GRADIENT_MAP_WIDTH;
inline constexpr int ALBEDO_TEXTURE_SIZE = 512;

using TexturePtr = std::shared_ptr<Texture>;

/// Everything that the renderers of one look need.
struct VisualTextureTargets {
    VisualTextureTargets();
    /// Frees the GPU's storage.
    void Release();

    std::shared_ptr<RenderTarget> Albedo, Detail;
    TexturePtr Gradient, EyeGradient, SecondEyeGradient, EyeTexture;
};

using TargetsPtr = std::shared_ptr<VisualTextureTargets>;

struct GradientAndVisualsData {
    TexturePtr Gradients, BaseMask, PrimaryPatternMask, SecondaryPatternMask, SkinMask, DetailTexture;
    bool MaskSecondaryPattern = false;
    int ColourLogic = 0;
    TexturePtr EyeTexture, EyeGradient, SecondEyeGradient;
    std::shared_ptr<Material> BakeMaterial;
};

/// One ramp. Its last texel is the gradient at 127/128.
Image CreateGradient(const Gradient& gradient);

/// An array of the fur's, the pattern's and the skin's ramps.
TexturePtr CreateOrUpdateGradientBodyTextures(TexturePtr textures, const CatVisualsDatabase::Gradients& data);
TexturePtr CreateOrUpdateEyeGradientTexture(TexturePtr texture, const CatVisualsDatabase::Gradients& data);
TexturePtr CreateOrUpdateSecondEyeGradientTexture(TexturePtr texture, const CatVisualsDatabase::Gradients& data);
TargetsPtr CreateOrUpdateAlbedoTexture(TargetsPtr targets, const GradientAndVisualsData& data);

}  // namespace CatVisualsGenerator
