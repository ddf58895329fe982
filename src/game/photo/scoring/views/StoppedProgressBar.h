#pragma once

#include "engine/async/Tween.h"
#include "engine/scene/Component.h"

namespace Ombrel::UI {
class ImageSlicedFilled;
}

namespace UI::Components {

/// A bar that stops at points along its length, one for each stage of something that runs in steps. A point that the
/// bar has reached shows its filled marker, the others their unfilled one.
class StoppedProgressBar : public Component {
public:
    struct ProgressPoint {
        static void Describe(Type<ProgressPoint>& type);
        Handle<SceneObject> Point;
        Handle<SceneObject> FilledObject, UnfilledObject;
    };

    static void Describe(Type<StoppedProgressBar>& type);

    /// Fills to the point of that index, animated while the bar is shown. An index past the last point does nothing.
    void SetMode(int progress);
    /// The share of the bar's length at which a point stands.
    float PointFraction(size_t index) const;
    float FillAmount() const;

private:
    Routine Fill(size_t index);

    Handle<SceneObject> m_barStart, m_barEnd;
    Handle<Ombrel::UI::ImageSlicedFilled> m_progressBar;
    float m_timeToFill = 0.3f;
    std::vector<ProgressPoint> m_progressPoints;
    Tween m_fill;
};

}  // namespace UI::Components
