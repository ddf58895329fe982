/*
 * Draws a sliced sprite up to a fill amount. ShownRect turns the amount into a rectangle, and
 * Slices either lays all nine pieces over that rectangle, borders included, or leaves them laid
 * over the full one.
 */
#include "lib/ui/widgets/images/ImageSlicedFilled.h"

#include "engine/assets/Type.h"

namespace Ombrel::UI {

VELMORA_TYPE(ImageSlicedFilled)

void ImageSlicedFilled::Describe(Type<ImageSlicedFilled>& type) {
    type.Base<ASlicedImage>()
        .Optional("fillDirection", &ImageSlicedFilled::m_fillDirection)
        .Optional("fillAmount", &ImageSlicedFilled::m_fillAmount)
        .Optional("capEnd", &ImageSlicedFilled::m_capEnd);
}

NineSlice ImageSlicedFilled::Slices() const {
    return m_capEnd ? NineSlice(ShownRect(), SpriteBorder(), *ActiveSprite()) : ASlicedImage::Slices();
}

Rect ImageSlicedFilled::ShownRect() const {
    using enum FillDirection;
    // Tested before the caps are counted, so an empty bar shows nothing at all, not even its two
    // borders.
    if (m_fillAmount < 0.001f) return {};

    // The fill runs over what is drawn, which the sprite's clear margins leave out.
    const Rect rect = PaddedRect();
    const Axis axis = m_fillDirection == Right || m_fillDirection == Left ? Horizontal : Vertical;
    // ShownRect may be asked without a sprite, but SpriteBorder may not.
    const Vec4 caps = m_capEnd && ActiveSprite() ? SpriteBorder() : Vec4(0);
    // The caps are always shown, so the amount moves just the length between them. At a width of
    // 200 with caps of 20, travel is 160; a fill of 0.25 hides 120 and shows 80.
    const float travel = std::max(rect.Size()[axis] - caps[axis] - caps[axis + 2], 0.0f);
    Vec2 unfilled(0);
    unfilled[axis] = travel * (1 - Maths::Clamp01(m_fillAmount));
    return m_fillDirection == Right || m_fillDirection == Up ? Rect::FromMinMax(rect.Min(), rect.Max() - unfilled)
                                                             : Rect::FromMinMax(rect.Min() + unfilled, rect.Max());
}

}  // namespace Ombrel::UI
