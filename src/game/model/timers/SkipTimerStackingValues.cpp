/*
 * Labels three neighbouring reductions of one balancing row: the one before the given watch count,
 * the one at it and the one after. ShowSkipTime stores its two inputs and RefreshLabels works from
 * those alone, so a language change can redraw the strip without the caller.
 */
#include "game/model/timers/SkipTimerStackingValues.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/model/ServerTime.h"
#include "game/model/timers/SkippableTimer.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(SkipTimerStackingValues)

void SkipTimerStackingValues::Describe(Type<SkipTimerStackingValues>& type) {
    type.Required("previousBacking", &SkipTimerStackingValues::m_previousBacking)
        .Required("previousLabel", &SkipTimerStackingValues::m_previousLabel)
        .Required("currentLabel", &SkipTimerStackingValues::m_currentLabel)
        .Required("nextLabel", &SkipTimerStackingValues::m_nextLabel);
}

void SkipTimerStackingValues::OnCreate() {
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &SkipTimerStackingValues::RefreshLabels);
}

void SkipTimerStackingValues::ShowSkipTime(int watches, double secondsRemaining) {
    m_watches = watches;
    m_secondsRemaining = secondsRemaining;
    RefreshLabels();
}

void SkipTimerStackingValues::RefreshLabels() {
    // The stored time starts at -1, so a language change before the first ShowSkipTime touches
    // nothing.
    if (m_secondsRemaining < 0) return;
    const auto row = BalancingManager::Get<SkipTimerBalancingData>().GetSkipTimerForGivenTime(m_secondsRemaining);
    const bool hasReductions = row && !row->IviReducedSecondsArray.empty();
    Object().SetActive(hasReductions);
    if (!hasReductions) return;

    const auto reduction = [&](int watch) {
        // GetSkipSecs wraps the index: with three reductions and two watches, the next label shows
        // the first reduction again.
        return Utils::GetTimeString(SkippableTimer::GetSkipSecs(*row, watch), false, true);
    };
    m_previousBacking->SetActive(m_watches > 0);
    // At zero watches the index would be -1, and there is no earlier video to show.
    if (m_watches > 0) m_previousLabel->SetText(reduction(m_watches - 1));
    m_currentLabel->SetText(reduction(m_watches));
    m_nextLabel->SetText(reduction(m_watches + 1));
}
