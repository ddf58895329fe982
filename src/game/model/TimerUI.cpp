/*
 * Shows a countdown and rewrites its text once a second. `Show` stores the end and the callback,
 * reveals the parent object and writes the first text at once; for a running timer it then starts
 * `Tick`, which measures the time left against the server's clock until none remains, and calls
 * back.
 */
#include "game/model/TimerUI.h"

#include "engine/assets/Type.h"
#include "game/app/CoroutineManager.h"
#include "game/model/ServerTime.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(TimerUI)

void TimerUI::Describe(Type<TimerUI>& type) {
    type.Required("uiParent", &TimerUI::m_uiParent)
        .Optional("timerText", &TimerUI::m_timerText)
        .Optional("localisedTimerText", &TimerUI::m_localisedTimerText)
        .Optional("runningTimer", &TimerUI::m_runningTimer)
        .Optional("showTimerIcon", &TimerUI::m_showTimerIcon);
}

void TimerUI::OnCreate() {
    // On an inactive object, `Show` may have come first.
    if (!m_isShown) Hide();
}

void TimerUI::Show(DateTime endTime, std::function<void()> onTimerComplete) {
    m_endTime = endTime;
    m_onTimerComplete = std::move(onTimerComplete);
    Show();
}

void TimerUI::Show(TimeSpan span, std::function<void()> onTimerComplete) {
    Show(Utils::GetServerTime() + span, std::move(onTimerComplete));
}

void TimerUI::Show() {
    m_isShown = true;
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &TimerUI::RefreshTimerText);
    m_uiParent->SetActive(true);
    UpdateSecondsRemaining();
    RefreshTimerText();
    if (!m_runningTimer) return;
    // Showing again must end the former routine first, or two would tick and each would call back.
    StopTicking();
    m_ticking = CoroutineManager::Instance()->StartRoutine(Tick());
}

void TimerUI::Hide() {
    m_isShown = false;
    m_uiParent->SetActive(false);
    StopTicking();
}

void TimerUI::UpdateSecondsRemaining() {
    // A past end gives 0, which ends the loop in `Tick`.
    m_secondsRemaining = std::max(0.0, (m_endTime - Utils::GetServerTime()).TotalSeconds());
}

void TimerUI::RefreshTimerText() {
    const std::string text = Utils::GetTimeString(m_secondsRemaining, m_runningTimer, m_showTimerIcon);
    if (m_localisedTimerText) m_localisedTimerText->UpdateParameters(text);
    if (m_timerText) m_timerText->SetText(text);
}

void TimerUI::StopTicking() {
    // The manager may already be gone when this runs on destruction, so its existence is checked
    // before it is used.
    if (m_ticking && CoroutineManager::Exists()) CoroutineManager::Instance()->StopRoutine(m_ticking);
    m_ticking = nullptr;
}

Routine TimerUI::Tick() {
    // Waits first, as `Show` has just written the text. Even an end already past therefore calls
    // back a second later, not from within `Show`.
    do {
        co_await WaitSeconds(1);
        if (IsDestroyed()) co_return;
        UpdateSecondsRemaining();
        RefreshTimerText();
    } while (m_secondsRemaining > 0);

    // Cleared before the callback, so that a `Show` in it neither stops this routine nor has its
    // new handle wiped.
    m_ticking = nullptr;
    // A copy, as the callback often shows the next countdown.
    if (const auto onTimerComplete = m_onTimerComplete) onTimerComplete();
}
