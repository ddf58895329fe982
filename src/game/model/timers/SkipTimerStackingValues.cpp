#include "game/model/timers/SkipTimerStackingValues.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/hud/helpers/ServerTime.h"
#include "game/model/timers/SkippableTimer.h"

VELMORA_TYPE(SkipTimerStackingValues)

void SkipTimerStackingValues::Describe(Type<SkipTimerStackingValues>& type) {
    type.Required("previousBacking", &SkipTimerStackingValues::m_previousBacking)
        .Required("previousLabel", &SkipTimerStackingValues::m_previousLabel)
        .Required("currentLabel", &SkipTimerStackingValues::m_currentLabel)
        .Required("nextLabel", &SkipTimerStackingValues::m_nextLabel);
}

void SkipTimerStackingValues::ShowSkipTime(int watches, double secondsRemaining) {
    const auto row = BalancingManager::Get<SkipTimerBalancingData>().GetSkipTimerForGivenTime(secondsRemaining);
    const bool hasReductions = row && !row->IviReducedSecondsArray.empty();
    Object().SetActive(hasReductions);
    if (!hasReductions) return;

    const auto reduction = [&](int watch) {
        return Utils::GetTimeString(SkippableTimer::GetSkipSecs(*row, watch), false, true);
    };
    m_previousBacking->SetActive(watches > 0);
    if (watches > 0) m_previousLabel->SetText(reduction(watches - 1));
    m_currentLabel->SetText(reduction(watches));
    m_nextLabel->SetText(reduction(watches + 1));
}
