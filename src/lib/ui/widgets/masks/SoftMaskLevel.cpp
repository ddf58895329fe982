#include "lib/ui/widgets/masks/SoftMaskLevel.h"

#include <algorithm>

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
        const Vec2 tile = sprite.Size() - Vec2(border.x + border.z, border.y + border.w);
        level.tileRepeat = level.maskBorder.Size() / glm::max(tile, Vec2(1));
    }
    return level;
}

void SoftMaskLevel::ApplyToMaterial(std::span<const SoftMaskLevel> levels, Material& material) {
    for (size_t depth = 1; depth <= MAX_NESTED_DEPTH; ++depth) {
        material.SetKeyword(Format("SOFTMASK_DEPTH_{0}", depth), depth == levels.size());
    }
    const auto isSimple = [](const SoftMaskLevel& level) { return level.borderMode == BorderMode::Simple; };
    material.SetKeyword("SOFTMASK_SIMPLE", std::ranges::all_of(levels, isSimple));

    for (size_t i = 0; i < levels.size(); ++i) {
        const SoftMaskLevel& level = levels[i];
        const std::string prefix = Format("_SoftMask_Levels[{0}].", i);
        material.SetTexture(Format("_SoftMask{0}", i), level.texture ? level.texture : Texture::White());
        material.SetMatrix(Format("_SoftMask_Spaces[{0}].worldToMask", i), level.worldToMask);
        material.SetVector(prefix + "rect", ToVector(level.maskRect));
        material.SetVector(prefix + "uvRect", ToVector(level.maskRectUV));
        material.SetVector(prefix + "border", ToVector(level.maskBorder));
        material.SetVector(prefix + "uvBorder", ToVector(level.maskBorderUV));
        material.SetVector(prefix + "repeat", level.tileRepeat);
        material.SetFloat(prefix + "invert", level.invertOutsides ? 1 : 0);
    }
}

}  // namespace Ombrel::UI
