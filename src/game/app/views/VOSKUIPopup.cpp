/*
 * Keeps the HUD and the 3D scenes in step with a popup as it is entered, covered, uncovered and
 * left. Entry records what may have to be put back before it changes anything, and regaining focus
 * applies the settings again, since a popup above may have changed them. Leaving puts back the
 * home and nursery scenes if this popup controlled them. A HUD state is first stored in the frame
 * as the current one and then applied from there.
 */
#include "game/app/views/VOSKUIPopup.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/app/views/IBackdrop.h"
#include "game/app/views/IFrame.h"

VELMORA_TYPE(VOSKUIPopup)

void VOSKUIPopup::Describe(Type<VOSKUIPopup>& type) {
    type.Base<UIPopup>()
        .Base<AGameView>()
        .Optional("override3DEnvironment", &VOSKUIPopup::m_override3DEnvironment)
        .Optional("isFullScreen", &VOSKUIPopup::m_isFullScreen)
        .Optional("overrideBaseScreenSettings", &VOSKUIPopup::m_overrideBaseScreenSettings)
        .Optional("hideSagaMapButton", &VOSKUIPopup::m_hideSagaMapButton);
}

// These fields are inherited, so a member initialiser cannot set them and the body has to.
VOSKUIPopup::VOSKUIPopup() {
    m_showStoreButton = false;
    m_tappableXPLevelButton = false;
    m_showMissionsButton = false;
}

void VOSKUIPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    UIPopup::OnViewEnter(viewEnterParams);
    // Copied, not referenced: a popup opened over this one may replace the frame's current state,
    // and this copy is what goes back. It stays empty when the popup brings its own HUD settings
    // or when there is no HUD.
    m_frameStateBelow = FrameView() && !m_overrideBaseScreenSettings ? FrameView()->CurrentFrameState() : std::nullopt;
    if (m_frameStateBelow && m_hideSagaMapButton) m_frameStateBelow->SagaMapButtonActive = false;
    // Has to come before the refresh, which switches scenes; afterwards the state found on entry
    // would be lost.
    Remember3DScenes();
    Refresh3DScenes();
    RefreshNavigation();
}

void VOSKUIPopup::OnViewExit() {
    UIPopup::OnViewExit();
    // The saga map is left to the view that regains focus.
    if (m_override3DEnvironment) {
        const auto backdrops = Backdrops();
        backdrops[Sanctuary].SetActive(m_wasBackdropActive[Sanctuary]);
        backdrops[Nursery].SetActive(m_wasBackdropActive[Nursery]);
    }
}

void VOSKUIPopup::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    UIPopup::OnPopupLaunchedOver(popup);
    if (const auto above = popup.As<VOSKUIPopup>(); above && above->IsFullScreen()) Object().SetActive(false);
    // Only a cross that is showing is noted, so one that was hidden already does not appear when
    // focus returns.
    if (const auto close = Object().Find("SafeArea/Window/Close"); close && close->IsActiveSelf()) {
        close->SetActive(false);
        m_hiddenClose = close;
    }
}

void VOSKUIPopup::OnFocusRegained() {
    UIPopup::OnFocusRegained();
    Object().SetActive(true);
    if (m_hiddenClose) m_hiddenClose->SetActive(true);
    m_hiddenClose = nullptr;
    Refresh3DScenes();
    RefreshNavigation();
}

void VOSKUIPopup::RefreshNavigation() {
    if (TakeForcedFrameRefresh() || !FrameView()) return;
    if (TutorialGate::IsFrameRefreshDisabled() || !TutorialGate::AllowFrameUpdates()) return;

    if (m_overrideBaseScreenSettings) {
        FrameView()->SetCurrentFrameState(BuildFrameState());
    } else if (m_frameStateBelow) {
        FrameView()->SetCurrentFrameState(*m_frameStateBelow);
    }
    if (const auto& state = FrameView()->CurrentFrameState()) state->RefreshNavigation();
}

// The HUD's intro and outro may end while a popup is on top: the HUD is told all the same, or the screen under the
// popup would wait for them, without input, ever after.
void VOSKUIPopup::OnIntroAnimFinished() {
    if (FrameView() && !FrameView()->OutroAnimPlaying()) FrameView()->SetIntroAnimPlaying(false);
}

void VOSKUIPopup::OnOutroAnimFinished() {
    if (FrameView()) {
        FrameView()->SetOutroAnimPlaying(false);
        // The intro flag goes up together with the outro's, so finding it still set here means
        // that an intro is waiting its turn.
        if (FrameView()->IntroAnimPlaying()) FrameView()->TriggerIntro();
    }
    const auto loading = ActiveLoadingScreen();
    if (!loading) return ClosePopup();
    loading->OnOutroAnimFinished();
}

void VOSKUIPopup::Remember3DScenes() {
    const auto backdrops = Backdrops();
    if (!backdrops[Sanctuary].Screen) return;
    std::ranges::transform(backdrops, m_wasBackdropActive.begin(), &Backdrop::IsActive);
    backdrops[Sanctuary].Scene->HoldDefaultView(m_wasBackdropActive[Sanctuary]);
}

void VOSKUIPopup::Refresh3DScenes() const {
    const auto backdrops = Backdrops();
    const bool wantsAny = std::ranges::any_of(backdrops, &Backdrop::Wanted);
    if (m_override3DEnvironment) {
        for (const Backdrop& backdrop : backdrops) {
            // The picture has to be taken before the scene is switched, since an inactive camera
            // yields the last still instead.
            if (backdrop.Wanted && m_useStillImageOf3DIfPossible && backdrop.IsActive()) {
                IStillBackdrop::FreezeBackground(backdrop.Camera);
            }
            backdrop.SetActive(IsLive(backdrop));
        }
    } else if (m_useStillImageOf3DIfPossible && !wantsAny && !IStillBackdrop::Locked()) {
        FreezeActive3DScene();
    }

    // For a popup that leaves the scenes alone and uses no still, the picture goes and each scene
    // returns to its state on entry, even if a popup above has changed it.
    if (!m_useStillImageOf3DIfPossible && (wantsAny || !m_override3DEnvironment)) {
        IStillBackdrop::Clear();
        for (size_t i = 0; i < backdrops.size(); ++i) backdrops[i].SetActive(m_wasBackdropActive[i]);
    }
}

void VOSKUIPopup::FreezeActive3DScene() const {
    const auto backdrops = Backdrops();
    const auto active = std::ranges::find_if(backdrops, &Backdrop::IsActive);
    if (active == backdrops.end()) {
        Log::Error(LogID::UI, "We've been asked to render a 3D scene to texture, but there's no 3D scenes active. ");
        return;
    }
    IStillBackdrop::FreezeBackground(active->Scene->StillCamera());
    active->SetActive(false);
}
