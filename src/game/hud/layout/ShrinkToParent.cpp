/*
 * Compares a strip's width with its parent's on every late update and sets a uniform scale to
 * match.
 */
#include "game/hud/layout/ShrinkToParent.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"

VELMORA_TYPE(ShrinkToParent)

void ShrinkToParent::Describe(Type<ShrinkToParent>& type) {
    type.Needs<RectTransform>().Optional("margin", &ShrinkToParent::m_margin);
}

void ShrinkToParent::OnLateUpdate() {
    const auto parent = Object().Parent();
    const auto* parentRect = parent ? parent->Peek<RectTransform>() : nullptr;
    if (!parentRect) return;
    const float width = RectTransform::Of(*this).Size().x, room = std::max(parentRect->Size().x - 2 * m_margin, 0.0f);
    // A parent of 500 with margin 20 leaves 460, so a strip of 575 gets 0.8. Room is never
    // negative, so the division only happens with a positive width.
    const float scale = width > room ? room / width : 1.0f;
    if (Object().LocalScale() != Vec3(scale, scale, 1)) Object().SetLocalScale(Vec3(scale, scale, 1));
}
