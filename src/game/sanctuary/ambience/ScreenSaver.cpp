/*
 * Puts the HUD away after an idle countdown on the home screen. Entered views, regained focus,
 * ended phases and the HUD's click event all lead to Restart, which brings the HUD back and begins
 * a new count.
 */
#include "game/sanctuary/ambience/ScreenSaver.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "game/app/GameContext.h"
#include "game/app/TutorialGate.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(ScreenSaver)

void ScreenSaver::Describe(Type<ScreenSaver>& type) {
    type.Optional("countdownLengthSeconds", &ScreenSaver::m_countdownLengthSeconds);
}

void ScreenSaver::OnCreate() {
    FlowManager& flow = *FlowManager::Instance();
    flow.OnViewEnterEvent.Subscribe(this, &ScreenSaver::Restart);
    flow.OnFocusRegainedEvent.Subscribe(this, &ScreenSaver::Restart);
    flow.OnPhaseChangeEnd.Subscribe(this, &ScreenSaver::Restart);
    FrameScreen::DisableScreenSaverOnClickEvent().Subscribe(this, &ScreenSaver::Restart);
}

void ScreenSaver::Restart() {
    // Stopped first, so that two countdowns never run side by side.
    StopRoutine(m_countdown);
    // A view can open without a tap, by the back key for one, and the HUD must not stay away then.
    SetSaving(false);
    if (FlowManager::Instance()->CurrentViewName() == SanctuaryScreen::ScreenName) {
        m_countdown = StartRoutine(Countdown());
    }
}

Routine ScreenSaver::Countdown() {
    for (float left = m_countdownLengthSeconds; left > 0; left -= Clock::DeltaTime()) {
        // A tutorial ends the count rather than pausing it; the next Restart begins from the full
        // length.
        if (TutorialGate::IsTutorialRunning()) co_return;
        co_await NextFrame();
    }
    SetSaving(true);
}

void ScreenSaver::SetSaving(bool saving) {
    const auto& frame = GameContext::Instance()->Frame;
    // Without a frame the exchange is not reached and the stored state stays. Otherwise it stores
    // the new state, and an unchanged one makes no HUD calls.
    if (!frame || std::exchange(m_isSaving, saving) == saving) return;
    frame->EnableScreenSaver(saving);
    frame->DisableScreenSaverButton()->SetActive(saving);
}
