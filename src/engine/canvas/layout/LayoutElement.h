#pragma once

#include "engine/canvas/layout/Layout.h"

/// Overrides what its object asks of a layout; -1 leaves a value alone. Short forms on an object: `flex` (a number
/// for both axes, or `[x, y]`), `minSize` and `ignoreLayout`.
class LayoutElement : public Component, public ILayoutElement {
public:
    static void Describe(Type<LayoutElement>& type);

    bool IgnoresLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    void SetMin(Axis axis, float size) { Set(m_min[axis], size); }
    void SetPreferred(Axis axis, float size) { Set(m_preferred[axis], size); }
    void SetFlexible(Axis axis, float weight) { Set(m_flexible[axis], weight); }

    LayoutSizes Measure(Axis axis) override { return {m_min[axis], m_preferred[axis], m_flexible[axis]}; }
    int LayoutPriority() const override { return 2; }
    void OnFieldsAnimated() override { Layout::MarkDirty(Object()); }

protected:
    void OnEnable() override { Layout::MarkDirty(Object()); }
    void OnDisable() override { Layout::MarkDirty(Object()); }

private:
    void Set(float& field, float value);

    Vec2 m_min{LayoutSizes::Unset}, m_preferred{LayoutSizes::Unset}, m_flexible{LayoutSizes::Unset};
    bool m_ignoreLayout = false;
};
