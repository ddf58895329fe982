/*
 * Slides the knob by tweening one number, its side, from 0 to 1, and ShowAt derives the knob's
 * place and both label colours from it.
 */
#include "game/hud/controls/DragToggle.h"

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/canvas/graphics/Graphic.h"

VELMORA_TYPE(DragToggle)

void DragToggle::Describe(Type<DragToggle>& type) {
    type.Required("buttonToDrag", &DragToggle::m_buttonToDrag)
        .Required("leftStateText", &DragToggle::m_leftStateText)
        .Required("rightStateText", &DragToggle::m_rightStateText)
        .Optional("activeColor", &DragToggle::m_activeColor)
        .Optional("inactiveColor", &DragToggle::m_inactiveColor)
        .Optional("animDragTime", &DragToggle::m_animDragTime)
        .Optional("buttonInLeftPos", &DragToggle::m_buttonInLeftPos)
        .Method("ChangeToggleState", &DragToggle::ChangeToggleState)
        .Method("SnapToggle", &DragToggle::SnapToggle);
}

void DragToggle::SnapToggle(bool isLeft) {
    // m_buttonInLeftPos changes as a slide starts, so a snap to the side the knob is already
    // heading for leaves that slide running.
    if (isLeft == m_buttonInLeftPos) return;
    Slide(isLeft, 0);
    Tween::KillAll(this, true);
}

void DragToggle::Slide(bool toLeft, float seconds) {
    m_buttonInLeftPos = toLeft;
    Tween::KillAll(this);
    // Starts from the present pivot, so a toggle half way turns back from there without a jump.
    Tween::Value(this, m_buttonToDrag->Pivot().x, toLeft ? 0.0f : 1.0f, seconds, [this](float side) { ShowAt(side); });
}

void DragToggle::ShowAt(float side) const {
    const Vec2 point(side, 0.5f);
    // Pivot and anchors share one point, so the knob's edge meets its parent's edge at either end,
    // whatever their widths.
    m_buttonToDrag->SetPivot(point);
    m_buttonToDrag->SetAnchors(point, point);
    m_leftStateText->SetColour(Maths::Lerp(m_inactiveColor, m_activeColor, side));
    m_rightStateText->SetColour(Maths::Lerp(m_activeColor, m_inactiveColor, side));
}
