/*
 * Sets a panel's size, one axis at a time, to the span between its counted children's outermost
 * edges plus padding.
 */
#include "game/hud/layout/FitToChildren.h"

#include "engine/assets/Type.h"
#include "engine/canvas/layout/LayoutElement.h"

namespace UI::Components {

VELMORA_TYPE(FitToChildren)

void FitToChildren::Describe(Type<FitToChildren>& type) {
    type.Base<ALayoutController>()
        .Optional("padding", &FitToChildren::m_padding)
        .Optional("fitHorizontal", &FitToChildren::m_fitHorizontal)
        .Optional("fitVertical", &FitToChildren::m_fitVertical);
}

void FitToChildren::SetLayout(Axis axis) {
    if (!Fits(axis)) return;
    // The bounds start inverted, so with no counted child max stays below min and the size is the
    // padding alone.
    float min = std::numeric_limits<float>::max(), max = -min;
    for (const auto& child : Object().Children()) {
        const auto* rect = child->Peek<RectTransform>();
        if (!rect || !Counts(*rect)) continue;
        // Edges are taken in the panel's space: children spanning -50 to 30 and 20 to 90 give 140.
        min = std::min(min, child->LocalPosition()[axis] + rect->GetRect().Min()[axis]);
        max = std::max(max, child->LocalPosition()[axis] + rect->GetRect().Max()[axis]);
    }
    RectTransform::Of(*this).SetSize(axis, (max > min ? max - min : 0) + m_padding.Total(axis));
}

// A stretched child takes its size from the panel, so counting it would make the panel depend on
// itself. Stretching along an axis that is not fitted does no harm.
bool FitToChildren::Counts(const RectTransform& child) const {
    const auto stretches = [&](Axis axis) {
        return Fits(axis) && child.AnchorMin()[axis] == 0 && child.AnchorMax()[axis] == 1;
    };
    const auto element = child.GetComponent<LayoutElement>();
    return child.Object().IsActiveSelf() && !stretches(Horizontal) && !stretches(Vertical) &&
           !(element && element->IgnoresLayout());
}

}  // namespace UI::Components
