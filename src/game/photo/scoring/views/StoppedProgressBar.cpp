/*
 * Moves a progress bar to one of several marker points, working out each fill amount from where
 * the marker stands between the start and end objects. Setting a stage updates the markers, stops
 * the running fill, and then either animates or jumps to the new amount.
 */
#include "game/photo/scoring/views/StoppedProgressBar.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/scene/SceneObject.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"

namespace UI::Components {

VELMORA_TYPE(StoppedProgressBar)

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

float CentreX(const SceneObject& object) {
    // World coordinates let the start, end and points be compared even if they have different
    // parents.
    const auto corners = RectTransform::Of(const_cast<SceneObject&>(object)).WorldCorners();
    return (corners[0].x + corners[2].x) / 2;
}

}  // namespace

void StoppedProgressBar::ProgressPoint::Describe(Type<ProgressPoint>& type) {
    type.Required("point", &ProgressPoint::Point)
        .Optional("filled", &ProgressPoint::FilledObject)
        .Optional("unfilled", &ProgressPoint::UnfilledObject);
}

void StoppedProgressBar::Describe(Type<StoppedProgressBar>& type) {
    type.Required("barStart", &StoppedProgressBar::m_barStart)
        .Required("barEnd", &StoppedProgressBar::m_barEnd)
        .Required("progressBar", &StoppedProgressBar::m_progressBar)
        .Optional("timeToFill", &StoppedProgressBar::m_timeToFill)
        .Required("points", &StoppedProgressBar::m_progressPoints);
}

float StoppedProgressBar::PointFraction(size_t index) const {
    // Positions are read from the laid-out objects, so the layout is brought up to date first.
    Layout::RebuildNow(const_cast<SceneObject&>(Object()));
    const float start = CentreX(*m_barStart), end = CentreX(*m_barEnd);
    if (index >= m_progressPoints.size() || end == start) return 0;
    // A start at 100, an end at 500 and a point at 300 give 0.5. The check above prevents a
    // division by zero.
    return std::clamp((CentreX(*m_progressPoints[index].Point) - start) / (end - start), 0.0f, 1.0f);
}

float StoppedProgressBar::FillAmount() const {
    return m_progressBar->FillAmount();
}

void StoppedProgressBar::SetMode(int progress) {
    if (progress < 0 || progress >= static_cast<int>(m_progressPoints.size())) return;
    const auto index = static_cast<size_t>(progress);
    for (size_t i = 0; i < m_progressPoints.size(); ++i) {
        Show(m_progressPoints[i].FilledObject, i <= index);
        Show(m_progressPoints[i].UnfilledObject, i > index);
    }
    // The earlier tween would otherwise go on writing its own amounts to the bar.
    m_fill.Kill();
    if (Object().IsActiveInHierarchy()) {
        StartRoutine(Fill(index));
    } else {
        // A hidden bar jumps straight to its amount; the loop above has already set its markers.
        m_progressBar->SetFillAmount(PointFraction(index));
    }
}

Routine StoppedProgressBar::Fill(size_t index) {
    const float target = PointFraction(index);
    const float current = m_progressBar->FillAmount();
    // This reference is held across the wait below, so the points must not be moved or removed
    // while a fill runs.
    const ProgressPoint& point = m_progressPoints[index];
    // The point lights up once the bar has reached it.
    Show(point.UnfilledObject, target > current);
    // When the bar shrinks, say from 0.75 to 0.25, it already covers the point, which therefore
    // lights at once.
    Show(point.FilledObject, target <= current);
    if (target != current) {
        // Starting from the current amount lets an interrupted fill carry on without a jump. The
        // duration is the same for any distance.
        m_fill = Tween::Value(this, current, target, m_timeToFill,
                              [bar = m_progressBar](float amount) { bar->SetFillAmount(amount); });
        co_await m_fill;
    }
    Show(point.UnfilledObject, false);
    Show(point.FilledObject, true);
}

}  // namespace UI::Components
