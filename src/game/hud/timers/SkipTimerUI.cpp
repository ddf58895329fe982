/*
 * Keeps a countdown and a "free" badge up to date for one timer, and starts its skip. SetTimer
 * replaces any running countdown, and each tick stores the current row, which TrySkipTimer then
 * reads to choose between skipping at once and asking first.
 */
#include "game/hud/timers/SkipTimerUI.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/LogID.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/hud/badges/Badges.h"
#include "game/model/ServerTime.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(SkipTimerUI)

void SkipTimerUI::Describe(Type<SkipTimerUI>& type) {
    type.Required("skipTimerType", &SkipTimerUI::m_skipTimerType)
        .Optional("timerText", &SkipTimerUI::m_timerText)
        .Optional("badges", &SkipTimerUI::m_badges)
        .Optional("onTimerUpdate", &SkipTimerUI::m_onTimerUpdate)
        .Method("TrySkipTimer", &SkipTimerUI::TrySkipTimer);
}

void SkipTimerUI::SetTimer(DateTime endTime, int id) {
    StopTimer();
    m_timer = {m_skipTimerType, endTime, id};
    // The routine belongs to the manager and not to this component, which is why its loop has to
    // test IsDestroyed.
    m_ticking = CoroutineManager::Instance()->StartRoutine(Tick());
}

void SkipTimerUI::StopTimer() {
    // The manager may already be gone, so it is checked before use; the handle is cleared either
    // way.
    if (m_ticking && CoroutineManager::Exists()) CoroutineManager::Instance()->StopRoutine(m_ticking);
    m_ticking = nullptr;
}

Routine SkipTimerUI::Tick() {
    while (!IsDestroyed()) {
        const double secondsLeft = m_timer.SecondsLeft();
        m_onTimerUpdate.Invoke();
        if (m_timerText) m_timerText->SetText(Utils::GetTimeString(secondsLeft, true, false));
        m_currentSkipTimerData = m_timer.CurrentRow();
        if (m_badges)
            m_badges->SetBadgeActive(BadgeTypes::Free, m_currentSkipTimerData && m_currentSkipTimerData->CostPC < 1);
        // Tested after the updates, so that text, badge and listeners get a last pass when the
        // time is up.
        if (secondsLeft <= 0) break;
        co_await WaitSeconds(SkippableTimer::TickSeconds);
    }
}

void SkipTimerUI::TrySkipTimer() {
    if (!m_currentSkipTimerData) {
        Log::Error(LogID::UI, "Skip Timer data not initialised yet");
    } else if (m_currentSkipTimerData->CostPC < 1) {
        m_timer.SendSkip(SkipTimerModes::FullPremium, 0);
    } else {
        FlowManager::Instance()->Trigger("GoToSkipConfirmation", std::make_shared<SkipConfirmationParams>(m_timer));
    }
}
