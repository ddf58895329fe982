/*
 * Decides how a sprite is cut over its rectangle: whole, in nine with fixed borders, or in nine
 * with a centre of fixed size. Slices makes that choice afresh from the settings and the sprite's
 * border. Measure follows the type alone: a simple image prefers the sprite's size, a sliced one
 * leaves the answer to the base class.
 */
#include "lib/ui/widgets/images/ImageSlicedExtended.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/ImageGraphic.h"

namespace Ombrel::UI {

VELMORA_TYPE(ImageSlicedExtended)

void ImageSlicedExtended::Describe(Type<ImageSlicedExtended>& type) {
    type.Base<ASlicedImage>()
        .Optional("type", &ImageSlicedExtended::m_type)
        .Optional("preserveAspect", &ImageSlicedExtended::m_preserveAspect)
        .Optional("keepCenterSize", &ImageSlicedExtended::m_keepCenterSize)
        .Optional("keepCenterPositionX", &ImageSlicedExtended::m_keepCenterPositionX)
        .Optional("keepCenterPositionY", &ImageSlicedExtended::m_keepCenterPositionY);
}

void ImageSlicedExtended::SetNativeSize() {
    if (!ActiveSprite()) return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(SpriteSize());
    SetAllDirty();
}

LayoutSizes ImageSlicedExtended::Measure(Axis axis) {
    if (m_type == ImageType::Sliced || !ActiveSprite()) return ASlicedImage::Measure(axis);
    return {.min = 0, .preferred = SpriteSize()[axis]};
}

NineSlice ImageSlicedExtended::Slices() const {
    const Rect& rect = GetRectTransform().GetRect();
    if (m_type == ImageType::Simple || !ActiveSprite()->HasBorder()) {
        const bool fits = m_preserveAspect && m_type == ImageType::Simple;
        NineSlice whole(WithoutPadding(fits ? FitAspect(rect, SpriteSize(), GetRectTransform().Pivot()) : rect),
                        Vec4(0), *ActiveSprite());
        // With no border the outer columns and rows have no width, so the middle piece fills the
        // rectangle. Its texture cuts must then span the whole sprite, not just the part inside
        // the sprite's own border.
        whole.Uvs = {whole.Uvs[0], whole.Uvs[0], whole.Uvs[3], whole.Uvs[3]};
        return whole;
    }

    Vec4 border = SpriteBorder();
    const Vec2 position(m_keepCenterPositionX, m_keepCenterPositionY);
    for (const Axis axis : {Horizontal, Vertical}) {
        const auto flag =
            axis == Horizontal ? SlicedKeepCenterSize::KeepHorizontal : SlicedKeepCenterSize::KeepVertical;
        if (!HasFlag(m_keepCenterSize, flag)) continue;
        // `border` runs left, bottom, right, top, so `axis + 2` is the opposite side. A sprite 100
        // wide with borders of 20 and 30 has a centre of 50; in a rectangle of 300 that frees 250,
        // and position 0.5 gives each side 125.
        const float free = rect.Size()[axis] - (SpriteSize()[axis] - border[axis] - border[axis + 2]);
        border[axis] = position[axis] * free;
        border[axis + 2] = free - border[axis];
    }
    return {rect, border, *ActiveSprite(), SpritePadding()};
}

}  // namespace Ombrel::UI
