#pragma once

#include "engine/base/Enum.h"
#include "engine/canvas/layout/Layout.h"

/// Gives its object its preferred size. On an object: `fit: width`, `height` or `both`.
class ContentSizeFitter : public ALayoutController {
public:
    enum class Fit { None = 0, Width = 1, Height = 2, Both = 3 };

    static void Describe(Type<ContentSizeFitter>& type);

    void SetLayout(Axis axis) override;

private:
    Fit m_fit = Fit::None;
};
VELMORA_ENUM(ContentSizeFitter::Fit, None, Width, Height, Both)

/// Keeps its object's width at `ratio` times its height.
class AspectRatioFitter : public ALayoutController {
public:
    enum class Mode { WidthControlsHeight, HeightControlsWidth, FitInParent, CoverParent };

    static void Describe(Type<AspectRatioFitter>& type);

    float Ratio() const { return m_ratio; }
    void SetRatio(float ratio);
    void SetLayout(Axis axis) override;

private:
    Mode m_mode = Mode::FitInParent;
    float m_ratio = 1;
};
VELMORA_ENUM(AspectRatioFitter::Mode, WidthControlsHeight, HeightControlsWidth, FitInParent, CoverParent)
