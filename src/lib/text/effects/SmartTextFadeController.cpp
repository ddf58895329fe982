/*
 * Moves the offset of a `SmartTextFadeFX` over time with a routine. On that scale 0 shows nothing,
 * `FullyVisibleOffset` shows the whole text and 1 has hidden it again, so hiding runs onwards and
 * not back. Showing and hiding both go through `StopFade` first, which ends the running sweep and
 * puts the offset where the new one starts.
 */
#include "lib/text/effects/SmartTextFadeController.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "lib/text/effects/SmartTextFadeFX.h"

namespace Ombrel::UI {

VELMORA_TYPE(SmartTextFadeController)

void SmartTextFadeController::Describe(Type<SmartTextFadeController>& type) {
    type.Required("fadeFX", &SmartTextFadeController::m_fadeFX)
        .Optional("showTimingMode", &SmartTextFadeController::m_showTimingMode)
        .Optional("showTiming", &SmartTextFadeController::m_showTiming)
        .Optional("hideTimingMode", &SmartTextFadeController::m_hideTimingMode)
        .Optional("hideTiming", &SmartTextFadeController::m_hideTiming)
        .Optional("useTimeScale", &SmartTextFadeController::m_useTimeScale)
        .Method("ShowFade", &SmartTextFadeController::ShowFade)
        .Method("HideFade", &SmartTextFadeController::HideFade)
        .Method("StopFade", &SmartTextFadeController::StopFade);
}

void SmartTextFadeController::ShowFade() {
    // Offset 0 hides the text at once, so it does not flash up while the routine waits for the end
    // of the frame.
    StopFade(false);
    m_runningRoutine = StartRoutine(FadeRoutine(true));
}

void SmartTextFadeController::HideFade() {
    StopFade(true);
    m_runningRoutine = StartRoutine(FadeRoutine(false));
}

void SmartTextFadeController::StopFade(bool showAllText) {
    StopRoutine(m_runningRoutine);
    m_fadeFX->SetFadeOffset(showAllText ? m_fadeFX->FullyVisibleOffset() : 0);
}

Routine SmartTextFadeController::FadeRoutine(bool show) {
    // A text that was only just set has its place, and so its length, once this frame's layout is done.
    co_await WaitEndOfFrame();
    const float timing = show ? m_showTiming : m_hideTiming;
    const bool perCharacter = (show ? m_showTimingMode : m_hideTimingMode) == TimingMode::CharactersPerSecond;
    // At 5 characters per second, 20 characters take 4 seconds. A timing of zero or less is never
    // divided by; it becomes the duration, the loop is skipped and the final offset applies
    // straight away.
    const float duration =
        perCharacter && timing > 0 ? static_cast<float>(m_fadeFX->CharacterCount()) / timing : timing;
    const float from = m_fadeFX->FadeOffset();
    const float to = show ? m_fadeFX->FullyVisibleOffset() : 1;

    for (float elapsed = 0; elapsed < duration;
         elapsed += m_useTimeScale ? Clock::DeltaTime() : Clock::UnscaledDeltaTime()) {
        m_fadeFX->SetFadeOffset(Maths::Lerp(from, to, elapsed / duration));
        co_await NextFrame();
    }
    // The loop ends before its fraction reaches 1, so the end is set here. A finished hide goes
    // from 1 to 0, which looks the same and is where the next reveal begins.
    m_fadeFX->SetFadeOffset(show ? to : 0);
}

}  // namespace Ombrel::UI
