/*
 * Builds the description of one soft mask from a texture or a sprite, and writes a chain of them
 * into a material's keywords and uniforms. A sprite's level starts as a plain texture level and
 * gains its borders afterwards. Both builders leave inversion and the world-to-mask matrix at
 * their defaults, so a caller that needs other values sets them before the chain is written. A
 * level's position in the chain is its index in the uniform names.
 */
#include "lib/ui/widgets/masks/SoftMaskLevel.h"

#include <algorithm>
#include <vector>

#include "engine/base/Format.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "lib/ui/widgets/images/ASlicedImage.h"

namespace Ombrel::UI {
namespace {

Vec4 ToVector(const Rect& rect) {
    return {rect.Min(), rect.Max()};
}

}  // namespace

// The border rectangles repeat the outer ones, which amounts to a mask without borders.
SoftMaskLevel SoftMaskLevel::FromTexture(const Rect& rect, std::shared_ptr<Texture> texture, const Rect& uvRect) {
    return {rect, uvRect, rect, uvRect, Vec2(1), std::move(texture)};
}

SoftMaskLevel SoftMaskLevel::FromSprite(const Rect& rect, const Sprite& sprite, BorderMode borderMode) {
    SoftMaskLevel level = FromTexture(rect, sprite.GetTexture(), sprite.OuterUv());
    if (borderMode == BorderMode::Simple) return level;

    const Vec4 border = sprite.Border() / sprite.PixelsPerUnit();
    const NineSlice slices(rect, border, sprite);
    level.borderMode = borderMode;
    level.maskBorder = slices.Piece(1, 1);
    level.maskBorderUV = slices.PieceUv(1, 1);
    if (borderMode == BorderMode::Tiled) {
        // A centre 90 wide over a tile 30 wide repeats 3 times. The lower bound of 1 keeps the
        // division valid when the borders take up the whole sprite.
        const Vec2 tile = sprite.Size() - Vec2(border.x + border.z, border.y + border.w);
        level.tileRepeat = level.maskBorder.Size() / glm::max(tile, Vec2(1));
    }
    return level;
}

void SoftMaskLevel::ApplyToMaterial(std::span<const SoftMaskLevel> levels, Material& material) {
    // The names of a level's uniforms, made once: a moving mask writes them every frame.
    struct Ids {
        std::string depthKeyword;
        ShaderProperty texture, worldToMask, rect, uvRect, border, uvBorder, repeat, invert;
    };
    static const auto ids = [] {
        std::vector<Ids> ids;
        for (size_t i = 0; i < MAX_NESTED_DEPTH; ++i) {
            const std::string level = Format("_SoftMask_Levels[{0}].", i);
            // Keywords count levels from one and uniforms from zero: i = 0 gives SOFTMASK_DEPTH_1
            // and _SoftMask0.
            ids.push_back({Format("SOFTMASK_DEPTH_{0}", i + 1), Format("_SoftMask{0}", i),
                           Format("_SoftMask_Spaces[{0}].worldToMask", i), level + "rect", level + "uvRect",
                           level + "border", level + "uvBorder", level + "repeat", level + "invert"});
        }
        return ids;
    }();

    // The other depth keywords are cleared, as the material may carry one from a chain of another
    // length. Two levels leave only SOFTMASK_DEPTH_2 on.
    for (size_t i = 0; i < MAX_NESTED_DEPTH; ++i) material.SetKeyword(ids[i].depthKeyword, i + 1 == levels.size());
    const auto isSimple = [](const SoftMaskLevel& level) { return level.borderMode == BorderMode::Simple; };
    material.SetKeyword("SOFTMASK_SIMPLE", std::ranges::all_of(levels, isSimple));

    // There are names for MAX_NESTED_DEPTH levels, so the span must not be longer. Slots past its
    // end keep their former values.
    for (size_t i = 0; i < levels.size(); ++i) {
        const SoftMaskLevel& level = levels[i];
        const Ids& id = ids[i];
        material.SetTexture(id.texture, level.texture ? level.texture : Texture::White());
        material.SetMatrix(id.worldToMask, level.worldToMask);
        material.SetVector(id.rect, ToVector(level.maskRect));
        material.SetVector(id.uvRect, ToVector(level.maskRectUV));
        material.SetVector(id.border, ToVector(level.maskBorder));
        material.SetVector(id.uvBorder, ToVector(level.maskBorderUV));
        material.SetVector(id.repeat, level.tileRepeat);
        material.SetFloat(id.invert, level.invertOutsides ? 1 : 0);
    }
}

}  // namespace Ombrel::UI
