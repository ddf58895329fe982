/*
 * Sizes an object from its own content or from a fixed ratio, one axis at a time as the layout
 * passes call for it. The results go straight to the `RectTransform`.
 */
#include "engine/canvas/layout/Fitters.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(ContentSizeFitter)
VELMORA_TYPE(AspectRatioFitter)

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
    type.Base<ALayoutController>().Optional("fit", &ContentSizeFitter::m_fit).Inline();
}

void ContentSizeFitter::SetLayout(Axis axis) {
    // `Fit` is a set of bits, so `Both` (3) passes for either axis.
    if (!HasFlag(m_fit, axis == Horizontal ? Fit::Width : Fit::Height)) return;
    RectTransform::Of(*this).SetSize(axis, Layout::SizesOf(Object(), axis).preferred);
}

void AspectRatioFitter::Describe(Type<AspectRatioFitter>& type) {
    type.Base<ALayoutController>()
        .Optional("mode", &AspectRatioFitter::m_mode)
        .Optional("ratio", &AspectRatioFitter::m_ratio);
}

void AspectRatioFitter::SetRatio(float ratio) {
    if (std::exchange(m_ratio, ratio) != ratio) SetDirty();
}

void AspectRatioFitter::SetLayout(Axis) {
    RectTransform& rect = RectTransform::Of(*this);
    // The ratio is divided by below, so zero or less leaves the size alone.
    if (m_ratio <= 0) return;
    if (m_mode == Mode::WidthControlsHeight) return rect.SetSize(Vertical, rect.Size().x / m_ratio);
    if (m_mode == Mode::HeightControlsWidth) return rect.SetSize(Horizontal, rect.Size().y * m_ratio);
    if (!rect.ParentRect()) return;

    // Stretched, so that it hears of the parent's changes.
    rect.SetAnchors(Vec2(0), Vec2(1));
    const Vec2 room = rect.ParentRect()->Size();
    // Both candidates are heights. In a parent of 300 by 100 with ratio 2 they are 100 and 150:
    // fitting gives 200 by 100, covering 300 by 150.
    const auto [fitting, covering] = std::minmax({room.y, room.x / m_ratio});
    // With stretched anchors the delta is the difference from the parent's size, hence `- room`.
    rect.SetSizeDelta(Vec2(m_ratio, 1) * (m_mode == Mode::FitInParent ? fitting : covering) - room);
}
