/*
 * Draws a sprite as nine pieces whose corners keep their size while the edges and centre stretch.
 * SpriteBorder and SpritePadding turn the sprite's pixels into the rect's units, and Slices builds
 * a NineSlice from them. Drawing, the touch test and the opaque area all go through Slices, so
 * they agree on where each part of the picture lies. The helpers that read sprite measurements
 * dereference the active sprite, so they need one to be there.
 */
#include "lib/ui/widgets/images/ASlicedImage.h"

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/render/Texture.h"

namespace Ombrel::UI {

NineSlice::NineSlice(const Rect& rect, Vec4 border, const Sprite& sprite, Vec4 padding) {
    Vec2 low(border.x, border.y), high(border.z, border.w);
    for (const Axis axis : {Horizontal, Vertical}) {
        const float both = low[axis] + high[axis];
        // When the two borders do not fit, both shrink in proportion until they meet: 30 and 10 in
        // a width of 20 become 15 and 5. Each axis is scaled by itself.
        const float scale = both > 0 ? Maths::Clamp01(rect.Size()[axis] / both) : 1;
        low[axis] *= scale;
        high[axis] *= scale;
    }
    // Four cuts per axis bound three pieces, and Uvs holds the matching cuts in the texture, so
    // the two arrays must keep the same order.
    Points = {rect.Min() + Vec2(padding.x, padding.y), rect.Min() + low, rect.Max() - high,
              rect.Max() - Vec2(padding.z, padding.w)};
    Uvs = {sprite.OuterUv().Min(), sprite.InnerUv().Min(), sprite.InnerUv().Max(), sprite.OuterUv().Max()};
}

Rect NineSlice::Between(const std::array<Vec2, 4>& cuts, int column, int row) {
    return Rect::FromMinMax({cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y});
}

Vec2 NineSlice::UvAt(Vec2 point) const {
    Vec2 uv;
    for (const Axis axis : {Horizontal, Vertical}) {
        // Each axis finds its own piece, then maps the point by its share of that piece. With cuts
        // 0, 10, 90, 100 and uvs 0, 0.25, 0.75, 1, a point at 5 gives 0.125 and one at 50 gives
        // 0.5.
        const int piece = point[axis] < Points[1][axis] ? 0 : point[axis] <= Points[2][axis] ? 1 : 2;
        const float share = Maths::InverseLerp(Points[piece][axis], Points[piece + 1][axis], point[axis]);
        uv[axis] = Maths::Lerp(Uvs[piece][axis], Uvs[piece + 1][axis], share);
    }
    return uv;
}

void ASlicedImage::Describe(Type<ASlicedImage>& type) {
    type.Base<Graphic>()
        .Optional("sprite", &ASlicedImage::m_sprite)
        .Optional("fillCenter", &ASlicedImage::m_fillCenter)
        .Optional("pixelsPerUnitMultiplier", &ASlicedImage::m_pixelsPerUnitMultiplier)
        .Optional("evenCorners", &ASlicedImage::m_evenCorners)
        .Optional("alphaHitTestMinimumThreshold", &ASlicedImage::m_alphaHitTestMinimumThreshold);
}

void ASlicedImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (SetPropertyUtility::SetClass(m_sprite, std::move(sprite))) SetAllDirty();
}

void ASlicedImage::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (SetPropertyUtility::SetClass(m_overrideSprite, std::move(sprite))) SetAllDirty();
}

std::shared_ptr<Texture> ASlicedImage::TextureOf(int submesh) const {
    return ActiveSprite() ? ActiveSprite()->GetTexture() : Graphic::TextureOf(submesh);
}

LayoutSizes ASlicedImage::Measure(Axis axis) {
    // Even corners take their border from the rect's current size, so it is left out of the size
    // asked for here.
    const Vec4 border = ActiveSprite() && !m_evenCorners ? SpriteBorder() : Vec4(0);
    return {.min = 0, .preferred = border[axis] + border[axis + 2]};
}

bool ASlicedImage::AcceptsRaycast(Vec2 screenPoint) const {
    // A threshold above 1 turns every touch away, as no alpha reaches it. One of 0 or less accepts
    // without looking at pixels.
    if (m_alphaHitTestMinimumThreshold > 1) return false;
    if (m_alphaHitTestMinimumThreshold <= 0 || !ActiveSprite() || !ActiveSprite()->GetTexture()) return true;
    const auto local = GetRectTransform().ScreenToLocal(screenPoint);
    if (!local || !ShownRect().Contains(*local)) return false;

    const Texture& texture = *ActiveSprite()->GetTexture();
    if (texture.LayerCount() == 0) {
        // A picture drawn on the graphics card keeps no pixels here to look at, so the touch counts.
        Console::Error(
            fmt::format("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture "
                        "cannot be read. The texture '{}' keeps no pixels in main memory. Also make sure "
                        "to disable sprite packing for this sprite.",
                        texture.Name()));
        return true;
    }
    const Image& pixels = texture.Pixels();
    const Rect& inTexture = ActiveSprite()->TextureRect();
    // The upper limit is one texel short because the far edge is exclusive: in a sprite over
    // texels 64 to 128, a point on the edge reads 127 and not the texel beyond the sprite.
    const IVec2 texel =
        glm::clamp(Slices().UvAt(*local) * pixels.Size().ToVec2(), inTexture.Min(), inTexture.Max() - 1.0f);
    return pixels.Pixel(texel.x, texel.y).ToColour().a >= m_alphaHitTestMinimumThreshold;
}

float ASlicedImage::PixelsPerUnit() const {
    // The lower limit keeps a multiplier of 0 from causing a division by zero in the sizes derived
    // from this. A larger multiplier makes borders thinner: at 100 and 2, a border of 20 pixels is
    // 0.1 units.
    return ActiveSprite()->PixelsPerUnit() * std::max(m_pixelsPerUnitMultiplier, 0.01f);
}

Vec2 ASlicedImage::SpriteSize() const {
    return ActiveSprite()->TextureRect().Size() / PixelsPerUnit();
}

Vec4 ASlicedImage::SpriteBorder() const {
    const Vec4 border = ActiveSprite()->Border() / PixelsPerUnit();
    if (!m_evenCorners) return border;
    // One factor for all four sides keeps the corners' proportions. Borders of 20 in a rect of 100
    // by 20 give 2.5 and 0.5, so every border becomes 10. The divisor is at least 1, which covers
    // a sprite without borders.
    const Vec2 room = GetRectTransform().Size() / glm::max(Vec2(border.x + border.z, border.y + border.w), Vec2(1));
    return border * Maths::Clamp01(std::min(room.x, room.y));
}

Vec4 ASlicedImage::SpritePadding() const {
    return ActiveSprite()->Padding() / PixelsPerUnit();
}

Rect ASlicedImage::WithoutPadding(const Rect& rect) const {
    const Vec4 padding = ActiveSprite()->Padding();
    const Vec2 size = glm::max(glm::round(ActiveSprite()->TextureRect().Size()), Vec2(1));
    // Here padding stretches with the picture: 10 pixels of a sprite 100 wide take 30 from a rect
    // 300 wide. PaddedRect and Slices use this for sprites without a border; for the others,
    // padding keeps its size in units.
    return Rect::FromMinMax(rect.Min() + rect.Size() * Vec2(padding.x, padding.y) / size,
                            rect.Max() - rect.Size() * Vec2(padding.z, padding.w) / size);
}

Rect ASlicedImage::PaddedRect() const {
    const Rect& rect = GetRectTransform().GetRect();
    if (!ActiveSprite()) return rect;
    if (!ActiveSprite()->HasBorder()) return WithoutPadding(rect);
    const Vec4 padding = SpritePadding();
    return Rect::FromMinMax(rect.Min() + Vec2(padding.x, padding.y), rect.Max() - Vec2(padding.z, padding.w));
}

NineSlice ASlicedImage::Slices() const {
    const Rect& rect = GetRectTransform().GetRect();
    // With zero borders the outer pieces have no extent, and the centre covers the whole padded
    // rect.
    if (!ActiveSprite()->HasBorder()) return {WithoutPadding(rect), Vec4(0), *ActiveSprite()};
    return {rect, SpriteBorder(), *ActiveSprite(), SpritePadding()};
}

Rect ASlicedImage::ShownRect() const {
    return GetRectTransform().GetRect();
}

std::optional<Rect> ASlicedImage::OpaqueRect() const {
    const auto& sprite = ActiveSprite();
    if (GetColour().a < 1 || !sprite || !sprite->HasBorder() || !m_fillCenter) return std::nullopt;
    if (!sprite->HasOpaqueCentre() || !sprite->GetTexture()) return std::nullopt;
    // The centre alone is reported, since HasOpaqueCentre says nothing of the edges and corners.
    const Rect centre = Slices().Piece(1, 1).Intersection(ShownRect());
    if (centre.IsEmpty()) return std::nullopt;
    return centre;
}

void ASlicedImage::PopulateMesh(Mesh& mesh) {
    const Rect shown = ShownRect();
    if (!ActiveSprite()) return AddQuad(mesh, shown, {0, 0, 1, 1});

    const NineSlice slices = Slices();
    // Without a border the centre is the whole picture, so it is drawn even when fillCenter is
    // off.
    const bool hollow = !m_fillCenter && ActiveSprite()->HasBorder();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const Rect piece = slices.Piece(column, row), uv = slices.PieceUv(column, row);
            const Rect part = piece.Intersection(shown);
            // Empty pieces have to be skipped before uvAt divides by the piece's size.
            if (part.IsEmpty() || (hollow && column == 1 && row == 1)) continue;
            // Cuts the uvs along with the piece: if 50 of a width of 100 is shown and the uvs run
            // from 0.2 to 0.6, they stop at 0.4, so the picture is cropped and not squeezed.
            const auto uvAt = [&](Vec2 point) { return uv.Min() + uv.Size() * (point - piece.Min()) / piece.Size(); };
            AddQuad(mesh, part, Rect::FromMinMax(uvAt(part.Min()), uvAt(part.Max())));
        }
    }
}

}  // namespace Ombrel::UI
