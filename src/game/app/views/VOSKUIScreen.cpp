/*
 * Ties a screen's entry, return to focus and exit to the HUD's animations and the 3D scenes.
 * Entering and regaining focus both set the scenes first and the HUD second. The animation
 * callbacks lower the HUD's intro and outro flags, and the coroutines that block input wait on
 * those same flags.
 */
#include "game/app/views/VOSKUIScreen.h"

#include "engine/assets/Type.h"
#include "engine/scene/Scenes.h"
#include "game/app/CoroutineManager.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/app/views/IBackdrop.h"
#include "game/app/views/IFrame.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(VOSKUIScreen)

void VOSKUIScreen::Describe(Type<VOSKUIScreen>& type) {
    type.Base<UIScreen>().Base<AGameView>().Optional("showEventsButton", &VOSKUIScreen::m_showEventsButton);
}

void VOSKUIScreen::OnCreate() {
    UIScreen::OnCreate();
    // This only reports the clash; both flags stay as they are.
    if (m_sanctuary3DActive && m_nursery3DActive) {
        Log::Error(LogID::UI, "{0} has both multiple 3D scenes set to activate. Can only have one!", Object().Name());
    }
}

void VOSKUIScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    UIScreen::OnViewEnter(viewEnterParams);
    Refresh3DScenes();
    RefreshNavigation();
    if (FrameView() && FrameView()->IntroAnimPlaying()) {
        // Started on the manager and not awaited, so entering the view does not wait for the
        // intro.
        CoroutineManager::Instance()->StartRoutine(DisableInputDuringIntroAnimCoroutine());
    }
}

Task<> VOSKUIScreen::PreExitCoroutine() {
    // A caller that plays the animations itself also times them, so there is no wait in that case.
    if (FrameView() && FrameView()->OutroAnimPlaying() && !FrameView()->ManualAnims()) {
        const EnableInputScope blockInput(false, Format("{0}: PreExitCoroutine", Object().Name()));
        // The frame is looked up on each check, so the wait also ends if the HUD goes away.
        co_await WaitWhile([] { return FrameView() && FrameView()->OutroAnimPlaying(); });
    }
}

void VOSKUIScreen::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    UIScreen::OnPopupLaunchedOver(popup);
    if (FrameView()) FrameView()->HideNoCatsObjects();
}

void VOSKUIScreen::OnFocusRegained() {
    UIScreen::OnFocusRegained();
    Refresh3DScenes();
    RefreshNavigation();
}

void VOSKUIScreen::RefreshNavigation() {
    if (TakeForcedFrameRefresh() || !FrameView()) return;
    if (TutorialGate::IsFrameRefreshDisabled() && !TutorialGate::AllowFrameUpdates()) return;

    FrameState state = BuildFrameState();
    // The three fields set from here on replace whatever `BuildFrameState` put in them.
    state.EventsButtonActive = m_showEventsButton;
    state.RightComponentsActive = state.SettingsButtonActive = ShowsHomeControls();
    FrameView()->SetCurrentFrameState(state);
    state.RefreshNavigation();
}

void VOSKUIScreen::OnIntroAnimFinished() {
    // An intro also ends when an outro cuts it short, and then the next intro is still to come.
    if (FrameView() && !FrameView()->OutroAnimPlaying()) FrameView()->SetIntroAnimPlaying(false);
}

void VOSKUIScreen::OnOutroAnimFinished() {
    if (FrameView()) {
        FrameView()->SetOutroAnimPlaying(false);
        if (FrameView()->IntroAnimPlaying()) FrameView()->TriggerIntro();
    }
    if (const auto loading = ActiveLoadingScreen()) loading->OnOutroAnimFinished();
}

void VOSKUIScreen::Refresh3DScenes() const {
    const auto backdrops = Backdrops();
    for (const Backdrop& backdrop : backdrops) {
        if (!backdrop.Screen) continue;
        if (IsLive(backdrop)) {
            backdrop.SetActive(true);
            // The addresses can be compared because the loop runs over references into
            // `backdrops`; a copy would never match.
            if (&backdrop != &backdrops[Sanctuary]) Scenes::SetActive(backdrop.Screen->Object().GetScene());
        } else if (backdrop.Wanted) {
            IStillBackdrop::FreezeBackground(backdrop.Camera);
            // The scene goes off only once there is a picture to stand in for it; until then it
            // stays on, or the view would have nothing behind it.
            backdrop.SetActive(!IStillBackdrop::HasRender());
        } else {
            backdrop.SetActive(false);
        }
    }
    if (!m_useStillImageOf3DIfPossible) IStillBackdrop::Clear();
}

Routine VOSKUIScreen::DisableInputDuringIntroAnimCoroutine() {
    const EnableInputScope blockInput(false, Format("{0}: DisableInputDuringIntroAnimCoroutine", Object().Name()));
    // The name is taken once at the start and compared on each check, so the block lifts as soon
    // as another view becomes current, even with the intro still playing.
    co_await WaitWhile([name = ViewName()] {
        return FrameView() && FrameView()->IntroAnimPlaying() && FlowManager::Instance()->CurrentViewName() == name;
    });
}
