#pragma once

#include "engine/base/Enum.h"
#include "engine/canvas/layout/LayoutElement.h"

namespace Ombrel::UI {

/// Scales and shifts its object so that a region of it fills the parent: a background on a screen of any shape. With
/// `None`, or once disabled, it leaves the object where it last put it.
class ImageContentFitter : public Component {
public:
    /// `BestFit` covers the parent.
    enum class FitMode { None, FitHeight, FitWidth, BestFit };

    static void Describe(Type<ImageContentFitter>& type);

    FitMode ContentFitMode() const { return m_fitMode; }
    /// These two fit again when the value changes.
    void SetContentFitMode(FitMode mode);
    /// In the object's own space.
    const Rect& ContentRect() const { return m_contentRect; }
    void SetContentRect(const Rect& region);

protected:
    /// Fits again now, when active.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit();

    FitMode m_fitMode = FitMode::None;
    Rect m_contentRect;
};
VELMORA_ENUM(ImageContentFitter::FitMode, None, FitHeight, FitWidth, BestFit)

/// Wraps its object round its first child, with padding, on each axis that has a fit: a bubble round a text.
class ChildContentSizeFitter : public ALayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Describe(Type<ChildContentSizeFitter>& type);

    void SetFit(Axis axis, FitMode mode);
    void SetLayout(Axis axis) override;

private:
    Padding m_padding;
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};
VELMORA_ENUM(ChildContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

/// Caps what the other layout element of its object prefers, so that a text grows to a width and then wraps.
class MaxSizeLayoutElement : public LayoutElement {
public:
    static void Describe(Type<MaxSizeLayoutElement>& type);

    LayoutSizes Measure(Axis axis) override;

private:
    float m_maxWidth = LayoutSizes::Unset;
    float m_maxHeight = LayoutSizes::Unset;
};

}  // namespace Ombrel::UI
