/*
 * Three ways to tie a rectangle's size to something else. ImageContentFitter works outside the
 * layout pass: it sets its object's scale and position itself, on enabling, on a changed setting
 * and before canvases render. ChildContentSizeFitter and MaxSizeLayoutElement work within the
 * pass, the first by placing a child and sizing itself round it, the second by answering Measure
 * with a capped size.
 */
#include "lib/ui/widgets/layout/ContentFitters.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "lib/ui/widgets/SetPropertyUtility.h"

namespace Ombrel::UI {

VELMORA_TYPE(ImageContentFitter)
VELMORA_TYPE(ChildContentSizeFitter)
VELMORA_TYPE(MaxSizeLayoutElement)

void ImageContentFitter::Describe(Type<ImageContentFitter>& type) {
    type.Needs<RectTransform>()
        .Optional("fitMode", &ImageContentFitter::m_fitMode)
        .Optional("contentRect", &ImageContentFitter::m_contentRect);
}

void ImageContentFitter::SetContentFitMode(FitMode mode) {
    if (SetPropertyUtility::SetStruct(m_fitMode, mode)) SetDirty();
}

void ImageContentFitter::SetContentRect(const Rect& region) {
    if (SetPropertyUtility::SetStruct(m_contentRect, region)) SetDirty();
}

void ImageContentFitter::SetDirty() {
    Fit();
}

void ImageContentFitter::OnEnable() {
    // Nothing here reports a change of the parent's size, so the fit is worked out again before
    // each render.
    Canvas::OnWillRender().Subscribe(this, &ImageContentFitter::Fit);
    Fit();
}

void ImageContentFitter::OnDisable() {
    Canvas::OnWillRender().Unsubscribe(this);
    // Its position and scale are the layout's again.
    Layout::MarkDirty(Object());
}

void ImageContentFitter::Fit() {
    if (!IsActiveAndEnabled() || m_fitMode == FitMode::None) return;

    RectTransform& rect = RectTransform::Of(*this);
    const Vec2 parent = rect.ParentRect() ? rect.ParentRect()->Size() : Vec2(0);
    const auto scaleFor = [&](Axis axis) {
        // A region with no extent on an axis counts as scale 1 there, which avoids a division by
        // zero.
        return m_contentRect.Size()[axis] != 0 ? parent[axis] / m_contentRect.Size()[axis] : 1;
    };
    // The larger scale covers the parent and spills over on the other axis. A region of 1000 by
    // 1000 in a parent of 1920 by 1080 gives 1.92 and 1.08; 1.92 is taken, and the region ends up
    // 1920 high.
    const float scale = m_fitMode == FitMode::BestFit
                            ? std::max(scaleFor(Horizontal), scaleFor(Vertical))
                            : scaleFor(m_fitMode == FitMode::FitWidth ? Horizontal : Vertical);

    // The region's centre is scaled along with the object, so the shift that cancels it is scaled
    // too: a centre at x = 100 under scale 1.92 needs -192.
    const Vec2 position = -scale * m_contentRect.Centre();
    // As this runs before each render, the transform is written to just when the result differs.
    if (rect.AnchoredPosition() != position) rect.SetAnchoredPosition(position);
    if (Object().LocalScale() != Vec3(scale, scale, 1)) Object().SetLocalScale({scale, scale, 1});
}

void ChildContentSizeFitter::Describe(Type<ChildContentSizeFitter>& type) {
    type.Base<ALayoutController>()
        .Optional("padding", &ChildContentSizeFitter::m_padding)
        .Optional("horizontalFit", &ChildContentSizeFitter::m_horizontalFit)
        .Optional("verticalFit", &ChildContentSizeFitter::m_verticalFit);
}

void ChildContentSizeFitter::SetFit(Axis axis, FitMode mode) {
    if (SetPropertyUtility::SetStruct(axis == Horizontal ? m_horizontalFit : m_verticalFit, mode)) SetDirty();
}

void ChildContentSizeFitter::SetLayout(Axis axis) {
    const FitMode mode = axis == Horizontal ? m_horizontalFit : m_verticalFit;
    auto* child = Object().ChildCount() > 0 ? Object().Child(0).Peek<RectTransform>() : nullptr;
    // An unconstrained axis leaves both the child and this object as they are.
    if (mode == FitMode::Unconstrained || !child) return;

    const LayoutSizes sizes = Layout::SizesOf(child->Object(), axis);
    const float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    // The child is sized here too, not just measured. With a preferred size of 120 and padding of
    // 10 on both sides, it is placed at 10 with size 120, and this object becomes 140.
    child->Place(axis, m_padding.Lead(axis), size);
    RectTransform::Of(*this).SetSize(axis, size + m_padding.Total(axis));
}

void MaxSizeLayoutElement::Describe(Type<MaxSizeLayoutElement>& type) {
    type.Needs<RectTransform>()
        .Optional("maxWidth", &MaxSizeLayoutElement::m_maxWidth)
        .Optional("maxHeight", &MaxSizeLayoutElement::m_maxHeight);
}

LayoutSizes MaxSizeLayoutElement::Measure(Axis axis) {
    LayoutSizes sizes = LayoutElement::Measure(axis);
    const float cap = axis == Horizontal ? m_maxWidth : m_maxHeight;
    // A cap of 0 or less means no cap, and the element then answers as a plain LayoutElement.
    if (cap <= 0) return sizes;

    for (const auto& other : Object().GetComponents<ILayoutElement>()) {
        // The list includes this element itself, and measuring it here would recurse without end.
        // Two capped elements on one object would likewise keep asking each other.
        if (other.As<MaxSizeLayoutElement>()) continue;
        sizes.preferred = std::max(sizes.preferred, other->Measure(axis).preferred);
    }
    // With a cap of 300, a text that prefers 500 answers 300 and one that prefers 180 keeps 180.
    // The minimum is not capped.
    sizes.preferred = std::min(sizes.preferred, cap);
    return sizes;
}

}  // namespace Ombrel::UI
