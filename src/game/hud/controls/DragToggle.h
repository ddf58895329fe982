#pragma once

#include "engine/scene/Component.h"

class Graphic;
class RectTransform;

/// A knob that slides between the two ends of its parent, with a label at each end. The label that the knob is *not* on
/// has the active colour.
class DragToggle : public Component {
public:
    static void Describe(Type<DragToggle>& type);

    void ChangeToggleState() { Slide(!m_buttonInLeftPos, m_animDragTime); }
    void SnapToggle(bool isLeft);

private:
    void Slide(bool toLeft, float seconds);
    /// 0 is the left end and 1 the right.
    void ShowAt(float side) const;

    Handle<RectTransform> m_buttonToDrag;
    Handle<Graphic> m_leftStateText, m_rightStateText;
    Colour m_activeColor, m_inactiveColor;
    float m_animDragTime = 1;
    bool m_buttonInLeftPos = true;
};
