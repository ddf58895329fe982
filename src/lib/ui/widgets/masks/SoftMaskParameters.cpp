/*
 * Turns a mask's settings and rectangle into the numbers its shader reads. Data passes through
 * four stages: the settings become source parameters, those and the rectangle become the mask's
 * own level, a chain of levels is packed into one shared set of arrays, and the arrays are written
 * to a material. A full update redoes every stage, while a partial one refreshes only what follows
 * from the rectangle and its transform, and relies on an earlier full update for the rest. Because
 * all masks share the packed arrays, they must be written to the materials before another chain is
 * packed.
 */
#include "lib/ui/widgets/masks/SoftMaskParameters.h"

#include <algorithm>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "lib/ui/widgets/masks/SoftMask.h"

namespace Ombrel::UI {
namespace {

Vec4 ToVector(const Rect& rect) {
    return {rect.Min(), rect.Max()};
}

// Moves each side inwards by its own border: the minimum corner grows by x and y, the maximum
// corner shrinks by z and w.
Vec4 ApplyBorder(const Vec4& rect, const Vec4& border) {
    return {rect.x + border.x, rect.y + border.y, rect.z - border.z, rect.w - border.w};
}

Vec2 Size(const Vec4& rect) {
    return {rect.z - rect.x, rect.w - rect.y};
}

/// The shader's names, made once: a moving mask writes them every frame.
struct Ids {
    // Gives each array element a property of its own, such as "_SoftMask_Rect[0]", so that
    // elements can be set one by one.
    static std::vector<ShaderProperty> Array(std::string_view name, size_t count) {
        std::vector<ShaderProperty> ids;
        for (size_t i = 0; i < count; ++i) ids.emplace_back(Format("{0}[{1}]", name, i));
        return ids;
    }

    std::vector<ShaderProperty> SoftMaskS{"_SoftMask0", "_SoftMask1", "_SoftMask2", "_SoftMask3"};
    std::vector<ShaderProperty> SoftMask_BorderMode = Array("_SoftMask_BorderMode", AllMaskParameters::LEVELS);
    std::vector<ShaderProperty> SoftMask_InvertOutsides = Array("_SoftMask_InvertOutsides", AllMaskParameters::LEVELS);
    std::vector<ShaderProperty> SoftMask_WorldToMask = Array("_SoftMask_WorldToMask", AllMaskParameters::LEVELS);
    std::vector<ShaderProperty> SoftMask_Rect = Array("_SoftMask_Rect", AllMaskParameters::LEVELS);
    std::vector<ShaderProperty> SoftMask_UVRect = Array("_SoftMask_UVRect", AllMaskParameters::LEVELS);
    std::vector<ShaderProperty> SoftMask_BorderRect = Array("_SoftMask_BorderRect", AllMaskParameters::LEVELS);
    std::vector<ShaderProperty> SoftMask_uu1_uu2 = Array("_SoftMask_uu1_uu2", AllMaskParameters::BORDERS);
    std::vector<ShaderProperty> SoftMask_aa1_w = Array("_SoftMask_aa1_w", AllMaskParameters::BORDERS);
    std::vector<ShaderProperty> SoftMask_repeat = Array("_SoftMask_repeat", AllMaskParameters::BORDERS);
};

const Ids& GetIds() {
    static const Ids ids;
    return ids;
}

// Entry i is the keyword for a chain of i + 1 levels.
constexpr std::array<std::string_view, AllMaskParameters::LEVELS> DepthKeywords{"SOFTMASK_DEPTH_1", "SOFTMASK_DEPTH_2",
                                                                                "SOFTMASK_DEPTH_3", "SOFTMASK_DEPTH_4"};

// Picks the setter from the element type at compile time; whatever is neither a float nor a matrix
// goes out as a vector. All N elements are written, even those past the current chain, so `ids`
// needs at least N names.
template <class T, size_t N>
void SetArray(Material& mat, const std::vector<ShaderProperty>& ids, const std::array<T, N>& values) {
    for (size_t i = 0; i < N; ++i) {
        if constexpr (std::is_same_v<T, float>) {
            mat.SetFloat(ids[i], values[i]);
        } else if constexpr (std::is_same_v<T, Mat4>) {
            mat.SetMatrix(ids[i], values[i]);
        } else {
            mat.SetVector(ids[i], values[i]);
        }
    }
}

// One set serves every mask, so its contents belong to whichever chain was packed last.
Resettable<AllMaskParameters> s_sharedParameters;
Resettable<int> s_levelsComputed;

}  // namespace

// The field itself stays null without a texture; white is substituted only for whoever asks here.
const std::shared_ptr<Texture>& SingleMaskParameters::ActiveTexture() const {
    return texture ? texture : Texture::White();
}

// Works out position, size and UVs for each segment of the nine-slice grid, so that they are
// looked up by index rather than derived again. The rectangles, their UVs and the tile repeat must
// already be set, since all of them are read here.
void SingleMaskParameters::CalculateSlicedAndTiledBorders() {
    const Vec2 rMin(maskRect.x, maskRect.y), rMax(maskRect.z, maskRect.w);
    const Vec2 bMin(maskBorder.x, maskBorder.y), bMax(maskBorder.z, maskBorder.w);
    const Vec2 ruMin(maskRectUV.x, maskRectUV.y), ruMax(maskRectUV.z, maskRectUV.w);
    const Vec2 buMin(maskBorderUV.x, maskBorderUV.y), buMax(maskBorderUV.z, maskBorderUV.w);
    for (const Vec2& s : SlicedTiledBorders::s_vectorVariants) {
        for (const Vec2& t : SlicedTiledBorders::s_vectorVariants) {
            // On each axis, s = 0 and t = 0 select the first border, s = 1 and t = 0 the middle,
            // and both 1 the last border. For s = (1, 1) and t = (1, 0) the index is 1 + 2 + 4 =
            // 7: the last column of the middle row.
            const auto index = static_cast<size_t>(s.x + 2 * s.y + 4 * t.x + 8 * t.y);
            const Vec2 first = (Vec2(1) - s) * (Vec2(1) - t), middle = s * (Vec2(1) - t), last = s * t;
            const Vec2 start = rMin * first + bMin * middle + bMax * last;
            const Vec2 end = bMin * first + bMax * middle + rMax * last;
            Vec2 size = end - start;
            const Vec2 uvStart = ruMin * first + buMin * middle + buMax * last;
            Vec2 uvEnd = buMin * first + buMax * middle + ruMax * last;
            // A segment of no size still divides safely, and shows one point of the sprite.
            if (glm::dot(size, size) < 1e-10f) {
                size = Vec2(1);
                uvEnd = uvStart;
            }
            slicedTiledBorders.borders_uu1_uu2[index] = Vec4(uvStart, uvEnd);
            slicedTiledBorders.borders_aa1_w[index] = Vec4(start, size);
            // Tiling repeats only along axes where the segment is in the middle. With a repeat of
            // (3, 2), the centre stores (3, 2), a left edge (0, 2) and a corner (0, 0).
            slicedTiledBorders.borders_repeat[index] =
                borderMode == BorderMode::Tiled ? Vec4(tileRepeat * middle, 0, 0) : Vec4(1);
        }
    }
}

int SoftMask::LevelsComputed() {
    return *s_levelsComputed;
}

AllMaskParameters& AllMaskParameters::GetShared() {
    return *s_sharedParameters;
}

// Shrinks opposite borders in proportion when they do not fit together, so that they meet instead
// of crossing. Borders of 30 and 10 on a width of 20 become 15 and 5. An axis without borders is
// skipped, which also avoids dividing by zero.
Vec4 AdjustBorders(Vec4 border, const Vec4& rect) {
    const Vec2 size = Size(rect);
    for (const int axis : {0, 1}) {
        const float sum = border[axis] + border[axis + 2];
        if (sum != 0 && size[axis] < sum) {
            border[axis] *= size[axis] / sum;
            border[axis + 2] *= size[axis] / sum;
        }
    }
    return border;
}

const SourceParameters& SoftMask::DeduceSourceParameters() {
    if (m_source == MaskSource::Texture) {
        // Clearing the sprite is what sends CalculateMaskParameters down the texture path.
        m_sourceParameters.sprite = nullptr;
        m_sourceParameters.texture = m_texture;
        m_sourceParameters.textureUVRect = m_textureUVRect;
    } else {
        m_sourceParameters.sprite = m_sprite;
        m_sourceParameters.spriteBorderMode = m_spriteBorderMode;
        // With no sprite either, both pointers are null and the mask falls back to its bare
        // rectangle. A UV rectangle left from a texture does no harm then, because the default one
        // is used when there is no texture.
        m_sourceParameters.texture = m_sprite ? m_sprite->GetTexture() : nullptr;
    }
    return m_sourceParameters;
}

// A partial update works from the source parameters of the last full one, so a changed setting
// takes effect only through a full update.
void SoftMask::CalculateMaskParameters(bool isFullUpdate) {
    ++*s_levelsComputed;
    if (isFullUpdate) DeduceSourceParameters();
    if (const Sprite* sprite = m_sourceParameters.sprite.get()) {
        CalculateSpriteBased(*sprite, isFullUpdate);
        // Needed on partial updates too, since the segments' positions and sizes follow the
        // rectangle. It has to come after the call above, which sets the borders it reads.
        if (m_parameters.borderMode != BorderMode::Simple) m_parameters.CalculateSlicedAndTiledBorders();
    } else if (isFullUpdate) {
        // Without a texture, the rectangle itself is the mask.
        CalculateTextureBased(m_sourceParameters.texture,
                              m_sourceParameters.texture ? m_sourceParameters.textureUVRect : DefaultUVRect);
    } else {
        m_parameters.worldToMask = WorldToMask();
        // A rectangle that changed its size is followed, or the mask would keep to the old one.
        m_parameters.maskRect = LocalMaskRect(Vec4(0));
    }
    m_maskParamsHaveBeenCalculated = true;
}

void SoftMask::CalculateSpriteBased(const Sprite& sprite, bool isFullUpdate) {
    if (isFullUpdate) {
        // Set before the common part runs, as that branches on the level's mode and not on the
        // setting.
        m_parameters.borderMode = m_sourceParameters.spriteBorderMode;
        m_parameters.texture = sprite.GetTexture();
        m_parameters.maskRectUV = ToVector(sprite.OuterUv());
        m_parameters.invertOutsides = m_invertOutsides;
        m_parameters.preserveAspect = m_preserveAspect;
        if (m_parameters.borderMode != BorderMode::Simple) m_parameters.maskBorderUV = ToVector(sprite.InnerUv());
    }
    CalculateSpriteBasedCommon(sprite);
}

void SoftMask::CalculateSpriteBasedCommon(const Sprite& sprite) {
    // The atlas keeps every sprite's whole rectangle, so no sprite has padding that packing trimmed.
    m_parameters.worldToMask = WorldToMask();
    const Vec4 local = LocalMaskRect(Vec4(0));
    if (m_parameters.borderMode != BorderMode::Simple) {
        const float scale = SpriteToCanvasScale(&sprite);
        m_parameters.maskRect = local;
        // The border goes from sprite pixels to canvas units before it is fitted, so that it is
        // compared with the rectangle in the same units.
        m_parameters.maskBorder = ApplyBorder(local, AdjustBorders(sprite.Border() * scale, local));
        if (m_parameters.borderMode == BorderMode::Tiled) {
            // The centre's pixels, measured in canvas units as the borders are.
            const Vec2 centre = Size(ApplyBorder(ToVector(sprite.TextureRect()), sprite.Border())) * scale;
            // A middle 60 units wide over a centre of 20 repeats 3 times. The small lower bound
            // covers a sprite that is all border.
            m_parameters.tileRepeat = Size(m_parameters.maskBorder) / glm::max(centre, Vec2(1e-5f));
        }
    } else {
        m_parameters.maskRect = m_parameters.preserveAspect ? CalculateAspectRatio(sprite) : local;
    }
}

void SoftMask::CalculateTextureBased(std::shared_ptr<Texture> texture, const Rect& uvRect) {
    m_parameters.worldToMask = WorldToMask();
    m_parameters.maskRect = LocalMaskRect(Vec4(0));
    m_parameters.invertOutsides = m_invertOutsides;
    m_parameters.maskRectUV = ToVector(uvRect);
    m_parameters.texture = std::move(texture);
    // Replaces a mode left by an earlier sprite, which would otherwise keep the whole chain from
    // counting as simple.
    m_parameters.borderMode = BorderMode::Simple;
}

Mat4 SoftMask::WorldToMask() const {
    // The canvas hands its vertices to shaders in world space, so the root canvas's own matrix is already applied.
    // Everything is flat, and a canvas may have no depth at all.
    const SceneObject& object = MaskTransform().Object();
    Mat4 maskToWorld = object.WorldMatrix();
    // A depth scale of zero would leave this column empty and the matrix without an inverse. The
    // forward direction fills it, so flat objects still invert; a zero scale in x or y does not,
    // and ends in the identity below.
    maskToWorld[2] = Vec4(object.Forward(), 0);
    return glm::determinant(maskToWorld) != 0 ? glm::inverse(maskToWorld) : Mat4(1);
}

Vec4 SoftMask::LocalMaskRect(const Vec4& border) const {
    return ApplyBorder(ToVector(MaskTransform().GetRect()), border);
}

float SoftMask::SpriteToCanvasScale(const Sprite* sprite) const {
    // A canvas unit is one pixel of a sprite whose pixels per unit are 1.
    return 1 / (sprite ? sprite->PixelsPerUnit() : 1);
}

// Finds the largest rectangle of the sprite's shape that has the mask's width or height without
// exceeding the other. A 200 by 100 sprite in a 100 by 100 mask gives (-50, -25, 50, 25). A shape
// or height that is not positive has no usable ratio, so the full rectangle is returned.
Vec4 SoftMask::CalculateAspectRatio(const Sprite& sprite) const {
    const Vec2 shape = sprite.TextureRect().Size();
    const Vec2 size = MaskTransform().GetRect().Size();
    if (shape.x <= 0 || shape.y <= 0 || size.y <= 0) return LocalMaskRect(Vec4(0));
    // Centred on the pivot, not on the rectangle's centre.
    const float aspect = shape.x / shape.y;
    if (aspect > size.x / size.y) return {-size.x / 2, -size.x / (2 * aspect), size.x / 2, size.x / (2 * aspect)};
    return {-aspect * size.y / 2, -size.y / 2, aspect * size.y / 2, size.y / 2};
}

// The chain may hold no more levels than the arrays do. The result is the shared object itself,
// valid until the next call.
AllMaskParameters& SoftMask::GetAllMaskParameters(std::span<const SingleMaskParameters* const> singleParams,
                                                  bool isFullUpdate) {
    AllMaskParameters& all = AllMaskParameters::GetShared();
    // Reset each time, because the shared object remembers the previous chain's answer.
    all.AllMasksAreSimple = true;
    for (size_t i = 0; i < singleParams.size(); ++i) {
        const SingleMaskParameters& level = *singleParams[i];
        if (level.borderMode != BorderMode::Simple) all.AllMasksAreSimple = false;
        all.WorldToMasks[i] = level.worldToMask;
        all.MaskRects[i] = level.maskRect;
        all.MaskRectUVs[i] = level.maskRectUV;
        // A partial pack leaves these two as an earlier chain set them, which may have been
        // another mask's. ApplyParametersToMaterial therefore writes them only on a full update,
        // and both calls must be given the same flag.
        if (isFullUpdate) {
            all.InvertOutsides[i] = level.invertOutsides ? 1 : 0;
            all.BorderModes[i] = static_cast<float>(level.borderMode);
        }
    }
    // The border arrays now hold an older chain's values, so readers have to check
    // AllMasksAreSimple before using them.
    if (all.AllMasksAreSimple) return all;
    for (size_t i = 0; i < singleParams.size(); ++i) {
        const SingleMaskParameters& level = *singleParams[i];
        all.MaskBorders[i] = level.maskBorder;
        // Each level owns a run of MAX_VARIANTS entries: level 0 starts at 0, level 1 at
        // MAX_VARIANTS.
        const size_t first = SlicedTiledBorders::MAX_VARIANTS * i;
        std::ranges::copy(level.slicedTiledBorders.borders_uu1_uu2, all.Borders_uu1_uu2.begin() + first);
        std::ranges::copy(level.slicedTiledBorders.borders_aa1_w, all.Borders_aa1_w.begin() + first);
        std::ranges::copy(level.slicedTiledBorders.borders_repeat, all.Borders_repeat.begin() + first);
    }
    return all;
}

// Expects the same chain that was just packed into `allMaskParams`. A material's first write must
// be a full one, since a partial write assumes that keywords, textures and modes are already in
// place.
void SoftMask::ApplyParametersToMaterial(Material& mat, const AllMaskParameters& allMaskParams,
                                         std::span<const SingleMaskParameters* const> singleParams, bool isFullUpdate) {
    const Ids& ids = GetIds();
    if (isFullUpdate) {
        for (size_t i = 0; i < DepthKeywords.size(); ++i)
            EnableKeyword(mat, DepthKeywords[i], i + 1 == singleParams.size());
        EnableKeyword(mat, "SOFTMASK_SIMPLE", allMaskParams.AllMasksAreSimple);
        // Textures are not part of the packed arrays, so they are taken from the levels
        // themselves.
        for (size_t i = 0; i < singleParams.size(); ++i)
            mat.SetTexture(ids.SoftMaskS[i], singleParams[i]->ActiveTexture());
        SetArray(mat, ids.SoftMask_BorderMode, allMaskParams.BorderModes);
        SetArray(mat, ids.SoftMask_InvertOutsides, allMaskParams.InvertOutsides);
        SetArray(mat, ids.SoftMask_UVRect, allMaskParams.MaskRectUVs);
    }
    SetArray(mat, ids.SoftMask_Rect, allMaskParams.MaskRects);
    SetArray(mat, ids.SoftMask_WorldToMask, allMaskParams.WorldToMasks);
    // Past this point the values depend on the rectangle's size, so a sliced or tiled chain sends
    // them on partial updates as well.
    if (allMaskParams.AllMasksAreSimple) return;
    SetArray(mat, ids.SoftMask_BorderRect, allMaskParams.MaskBorders);
    SetArray(mat, ids.SoftMask_uu1_uu2, allMaskParams.Borders_uu1_uu2);
    SetArray(mat, ids.SoftMask_aa1_w, allMaskParams.Borders_aa1_w);
    SetArray(mat, ids.SoftMask_repeat, allMaskParams.Borders_repeat);
}

void SoftMask::EnableKeyword(Material& mat, std::string_view keyword, bool enabled) {
    mat.SetKeyword(keyword, enabled);
}

}  // namespace Ombrel::UI
