#pragma once

#include <array>
#include <memory>

#include "engine/base/Enum.h"
#include "engine/base/Maths.h"

class Sprite;
class Texture;

namespace Ombrel::UI {

/// How a sprite with a border is laid over a soft mask's rectangle.
enum class BorderMode { Simple, Sliced, Tiled };
VELMORA_ENUM(BorderMode, Simple, Sliced, Tiled)

/// The source of a mask's image that is in effect: a sprite, or a texture and the part of it that covers the
/// rectangle, or neither.
struct SourceParameters {
    std::shared_ptr<Sprite> sprite;
    BorderMode spriteBorderMode = BorderMode::Simple;
    std::shared_ptr<Texture> texture;
    Rect textureUVRect{0, 0, 1, 1};
};

/// For a sliced or tiled level, where each of the nine segments lies and which part of the sprite it shows. Entry
/// S.x + 2 S.y + 4 T.x + 8 T.y, where S is 1 on an axis at or beyond the inner rectangle's start and T at or beyond
/// its end.
struct SlicedTiledBorders {
    static constexpr size_t MAX_VARIANTS = 16;
    static constexpr std::array<Vec2, 4> s_vectorVariants{Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec2(1, 1)};

    bool operator==(const SlicedTiledBorders&) const = default;

    /// uStart, vStart, uEnd, vEnd.
    std::array<Vec4, MAX_VARIANTS> borders_uu1_uu2{};
    /// xStart, yStart, width, height.
    std::array<Vec4, MAX_VARIANTS> borders_aa1_w{};
    /// How often the segment repeats on each axis, then 0 for a tiled level and 1 otherwise.
    std::array<Vec4, MAX_VARIANTS> borders_repeat{};
};

/// One soft mask as a shader sees it; see assets/shaders/SoftMask.glsl. Rectangles are (xMin, yMin, xMax, yMax), in
/// the space of the mask's rectangle.
struct SingleMaskParameters {
    /// The plain white texture when it has none: the rectangle itself is the mask.
    const std::shared_ptr<Texture>& ActiveTexture() const;
    void CalculateSlicedAndTiledBorders();

    bool operator==(const SingleMaskParameters&) const = default;

    Vec4 maskRect{0};
    /// The rectangle inside the sprite's borders.
    Vec4 maskBorder{0};
    Vec4 maskRectUV{0};
    Vec4 maskBorderUV{0};
    /// How many times the sprite's centre fits across the inner rectangle.
    Vec2 tileRepeat{1};
    /// From the world, in which the canvas hands its vertices to shaders, into the mask's space.
    Mat4 worldToMask{1};
    std::shared_ptr<Texture> texture;
    BorderMode borderMode = BorderMode::Simple;
    bool invertOutsides = false;
    bool preserveAspect = false;
    SlicedTiledBorders slicedTiledBorders;
};

/// Up to four levels, innermost first, in the shape of the shader's arrays. One instance serves every mask, and is
/// overwritten by each packing: entries beyond the levels packed last keep what was there before.
struct AllMaskParameters {
    static constexpr size_t LEVELS = 4;
    static constexpr size_t BORDERS = LEVELS * SlicedTiledBorders::MAX_VARIANTS;

    static AllMaskParameters& GetShared();

    std::array<float, LEVELS> BorderModes{};
    std::array<float, LEVELS> InvertOutsides{};
    std::array<Mat4, LEVELS> WorldToMasks{};
    std::array<Vec4, LEVELS> MaskRects{}, MaskRectUVs{}, MaskBorders{};
    std::array<Vec4, BORDERS> Borders_uu1_uu2{}, Borders_aa1_w{}, Borders_repeat{};
    bool AllMasksAreSimple = true;
};

/// Each border shrunk, on an axis where the rectangle is smaller than the two together, in proportion.
Vec4 AdjustBorders(Vec4 border, const Vec4& rect);

}  // namespace Ombrel::UI
