/*
 * Holds an object's overrides for layout and marks the object when one changes, so that the next
 * rebuild measures it again.
 */
#include "engine/canvas/layout/LayoutElement.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(LayoutElement)

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Needs<RectTransform>()
        .Optional("minSize", &LayoutElement::m_min)
        .Inline()
        .Optional("preferredSize", &LayoutElement::m_preferred)
        .Optional("flex", &LayoutElement::m_flexible)
        .Inline()
        .Optional("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Inline();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    m_ignoreLayout = ignore;
    Layout::MarkDirty(Object());
}

void LayoutElement::Set(float& field, float value) {
    // An equal value marks nothing, so setting the same size every frame costs no layout.
    if (std::exchange(field, value) != value) Layout::MarkDirty(Object());
}
