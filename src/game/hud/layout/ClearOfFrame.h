#pragma once

#include "engine/scene/Component.h"

class RectTransform;

/// On a popup's safe area: while the HUD shows its top bar, the popup's window moves down beneath it, and shrinks if it
/// must, so that neither its title nor its cross lies over the counters. It goes back when the bar goes, or the whole
/// HUD leaves.
class ClearOfFrame : public Component {
public:
    static void Describe(Type<ClearOfFrame>& type);

protected:
    void OnLateUpdate() override;

private:
    /// Canvas units at the top, down to the bottom of the HUD's counters, while its top bar shows.
    float ReservedAtTop() const;

    Handle<RectTransform> m_window;
    /// How far the title and the cross stand out above the window.
    float m_overhang = 60;
    /// Kept free below the bar, and above the bottom.
    float m_gap = 8;
    /// Where the window stands when nothing is in its way.
    float m_restingOffset = 0;
    bool m_hasRestingOffset = false;
};
