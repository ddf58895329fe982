/*
 * Turns the studio's current mode into a bar fill and a filled or unfilled look for each mark. The
 * mode comes from the screen's event, or from a direct call where the bar does not follow the
 * studio. The marks are sorted by fill once, and OnModeChanged walks them in that order up to the
 * one that names the mode. Fill then animates the bar to it.
 */
#include "game/photo/studio/PhotoCustomiseProgressBar.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/async/Curve.h"
#include "engine/async/Tween.h"
#include "game/app/GameContext.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"

VELMORA_TYPE(PhotoCustomiseProgressBar)

namespace {

void ShowLook(const ProgressPoint& point, bool filled) {
    if (point.FilledObject) point.FilledObject->SetActive(filled);
    if (point.UnfilledObject) point.UnfilledObject->SetActive(!filled);
}

}  // namespace

void ProgressPoint::Describe(Type<ProgressPoint>& type) {
    type.Required("mode", &ProgressPoint::CustomiseMode)
        .Required("filled", &ProgressPoint::PercentageFilled)
        .Optional("filledObject", &ProgressPoint::FilledObject)
        .Optional("unfilledObject", &ProgressPoint::UnfilledObject);
}

void PhotoCustomiseProgressBar::Describe(Type<PhotoCustomiseProgressBar>& type) {
    type.Optional("screen", &PhotoCustomiseProgressBar::m_screen)
        .Required("progressImage", &PhotoCustomiseProgressBar::m_progressImage)
        .Optional("followStudio", &PhotoCustomiseProgressBar::m_followStudio)
        .Optional("timeToFill", &PhotoCustomiseProgressBar::m_timeToFill)
        .Required("points", &PhotoCustomiseProgressBar::m_progressPoints);
}

void PhotoCustomiseProgressBar::ReadPoints() {
    // Called from both entry points, because a mode may be set before the first frame. A filled
    // set of modes means that the sorting is already done.
    if (!m_modesToWatch.empty()) return;
    std::ranges::stable_sort(m_progressPoints, {}, &ProgressPoint::PercentageFilled);
    for (const ProgressPoint& point : m_progressPoints) m_modesToWatch.insert(point.CustomiseMode);
}

void PhotoCustomiseProgressBar::OnFirstFrame() {
    ReadPoints();
    if (!m_followStudio) return;
    if (!m_screen) m_screen = GameContext::Instance()->PhotoCustomiseScreen;
    if (!m_screen) return;
    m_screen->OnModeChanged.Subscribe(this, &PhotoCustomiseProgressBar::OnModeChanged);
    // The event tells of changes only, so the mode already in force is applied by hand.
    OnModeChanged(m_screen->CurrentMode());
}

void PhotoCustomiseProgressBar::OnDestroy() {
    if (m_screen) m_screen->OnModeChanged.Unsubscribe(this);
}

void PhotoCustomiseProgressBar::OnModeChanged(PhotoCustomiseMode newMode) {
    ReadPoints();
    // Without this return, a mode that no mark names would never set reached below, and every mark
    // would light up.
    if (!m_modesToWatch.contains(newMode)) return;
    bool reached = false;
    // With marks at 0.25, 0.6 and 1, a mode named by the second lights the first two, unlights the
    // third and fills the bar to 0.6.
    for (size_t i = 0; i < m_progressPoints.size(); ++i) {
        const ProgressPoint& point = m_progressPoints[i];
        if (reached) {
            ShowLook(point, false);
            continue;
        }
        ShowLook(point, true);
        if (point.CustomiseMode == newMode) {
            reached = true;
            // A hidden bar cannot animate, so it takes its fill at once and shows it when it comes back.
            if (IsActiveAndEnabled()) {
                StartRoutine(Fill(i));
            } else {
                m_progressImage->SetFillAmount(point.PercentageFilled);
            }
        }
    }
}

Routine PhotoCustomiseProgressBar::Fill(size_t index) {
    // A copy, since the routine goes on after the call that started it.
    const ProgressPoint point = m_progressPoints[index];
    const float current = m_progressImage->FillAmount();
    const float target = point.PercentageFilled;
    // When the bar rises, the mark stays unfilled until the fill arrives: from 0.25 to 0.6 it
    // lights only at the end. When the bar falls or stands still, the mark is lit from the start.
    ShowLook(point, target <= current);
    if (target != current) {
        co_await Tween::Value(this, current, target, m_timeToFill, [this](float value) {
            if (m_progressImage) m_progressImage->SetFillAmount(value);
        }).SetEase(Ease::OutCubic);
    }
    ShowLook(point, true);
}
