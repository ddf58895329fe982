#pragma once

#include <memory>
#include <span>

#include "engine/base/Enum.h"
#include "engine/base/Maths.h"

class Material;
class Sprite;
class Texture;

namespace Ombrel::UI {

/// How a sprite with a border is laid over a soft mask's rectangle.
enum class BorderMode { Simple, Sliced, Tiled };
VELMORA_ENUM(BorderMode, Simple, Sliced, Tiled)

/// One soft mask as a shader sees it; see assets/shaders/SoftMask.glsl. Rectangles are in the mask's own space.
struct SoftMaskLevel {
    static constexpr size_t MAX_NESTED_DEPTH = 4;

    /// Without a texture, the rectangle itself is the mask.
    static SoftMaskLevel FromTexture(const Rect& rect, std::shared_ptr<Texture> texture, const Rect& uvRect);
    static SoftMaskLevel FromSprite(const Rect& rect, const Sprite& sprite, BorderMode borderMode);

    /// Writes the levels, innermost first, and the keywords that go with them.
    static void ApplyToMaterial(std::span<const SoftMaskLevel> levels, Material& material);

    bool operator==(const SoftMaskLevel&) const = default;

    Rect maskRect;
    Rect maskRectUV;
    /// What lies inside the borders.
    Rect maskBorder;
    Rect maskBorderUV;
    Vec2 tileRepeat{1};
    std::shared_ptr<Texture> texture;
    BorderMode borderMode = BorderMode::Simple;
    bool invertOutsides = false;
    Mat4 worldToMask{1};
};

}  // namespace Ombrel::UI
