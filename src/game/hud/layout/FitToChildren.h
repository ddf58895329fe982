#pragma once

#include "engine/canvas/layout/Layout.h"

namespace UI::Components {

/// Sizes a panel to the bounds of its children, leaving out those that are inactive, ignore layout, or stretch along
/// an axis that is fitted.
class FitToChildren : public ALayoutController {
public:
    static void Describe(Type<FitToChildren>& type);

    void SetLayout(Axis axis) override;

private:
    bool Fits(Axis axis) const { return axis == Horizontal ? m_fitHorizontal : m_fitVertical; }
    bool Counts(const RectTransform& child) const;

    Padding m_padding;
    bool m_fitHorizontal = false, m_fitVertical = false;
};

}  // namespace UI::Components
