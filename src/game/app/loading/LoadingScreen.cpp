/*
 * Runs the loading screen from entry through its changing texts to the fade. Entering resets the
 * status text, the outro flag and the touch blocking. DoCuteLoadingText then starts a loop of
 * texts on the shared coroutine manager, which leaving the screen or starting the outro stops.
 * When the fade ends, listeners are told first, and the flow manager is asked to hide the screen a
 * frame later.
 */
#include "game/app/loading/LoadingScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/ISignedInPlayer.h"
#include "lib/backend/core/identity/User.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/core/platform/Parameters.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(LoadingScreen)

void LoadingScreen::Describe(Type<LoadingScreen>& type) {
    type.Base<UIScreen>()
        .Required("animator", &LoadingScreen::m_animator)
        .Required("localiseText", &LoadingScreen::m_localiseText)
        .Optional("solvaneID", &LoadingScreen::m_solvaneID)
        .Optional("versionInfo", &LoadingScreen::m_versionInfo)
        .Optional("secondsBeforeChangeCuteText", &LoadingScreen::m_secondsBeforeChangeCuteText);
}

void LoadingScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    UIScreen::OnViewEnter(viewEnterParams);
    m_localiseText->SetText("boot.loading");
    m_outroAnimPlaying = false;
    // Undoes what the last outro did; otherwise a screen shown again would let taps through to
    // whatever it covers.
    PassTouchesThrough(false);

    const auto online = AsInterface<ISignedInPlayer>(GameContext::Instance()->OnlineServicesManager);
    // The ID needs both its text in the scene and a signed-in user; lacking either, the text is
    // left as it is.
    if (m_solvaneID && online && online->SolvaneUser()) {
        m_solvaneID->SetText("boot.solvane_id", online->SolvaneUser()->SolvaneID);
    }
    if (m_versionInfo) m_versionInfo->SetText(Ombrel::Core::Parameters::GetFormattedVersionString());
}

void LoadingScreen::OnViewExit() {
    UIScreen::OnViewExit();
    // The loop runs on the coroutine manager, not on this screen, so it has to be stopped by hand.
    StopRoutine(m_cuteTextRoutine);
}

void LoadingScreen::DoCuteLoadingText() {
    if (m_cuteLoadTextKeys.empty()) FindCuteTextKeys();
    // Stopping the old loop first means a second call does not leave two of them changing the same
    // text in turn.
    StopRoutine(m_cuteTextRoutine);
    // Not hosted here, as it may be asked for just before the screen is shown.
    if (!m_cuteLoadTextKeys.empty()) m_cuteTextRoutine = CoroutineManager::Instance()->StartRoutine(ShowCuteTexts());
}

void LoadingScreen::FindCuteTextKeys() {
    // Number 7 gives "room.loading_07". The first key with a missing or empty translation ends the
    // search, so the numbering must have no gaps: with 01, 02 and 04 present, only the first two
    // are used.
    for (int number = 1; number <= 99; ++number) {
        const std::string key = Format("room.loading_{0:00}", number);
        if (LocalisationManager::Instance()->TryTranslate(key).value_or("").empty()) break;
        m_cuteLoadTextKeys.push_back(key);
    }
    // The order is drawn once and kept, as later calls find the list already filled.
    ListUtils::Shuffle(m_cuteLoadTextKeys);
}

Routine LoadingScreen::ShowCuteTexts() {
    while (m_localiseText) {
        m_localiseText->SetKey(m_cuteLoadTextKeys[m_cuteStringIndex]);
        // The index is not reset between runs, so a new loop goes on with the next line; with 3
        // keys, 2 is followed by 0. The list can't be empty here, because DoCuteLoadingText starts
        // the loop only when it has keys.
        m_cuteStringIndex = (m_cuteStringIndex + 1) % m_cuteLoadTextKeys.size();
        co_await WaitRealSeconds(m_secondsBeforeChangeCuteText);
    }
}

void LoadingScreen::PlayOutroAnim() {
    // Keeps the line from changing in the middle of the fade.
    StopRoutine(m_cuteTextRoutine);
    m_outroAnimPlaying = true;
    m_animator->SetTrigger("Fade");
    // What it uncovers as it fades is the player's at once: only the picture still has to go.
    PassTouchesThrough(true);
}

void LoadingScreen::PassTouchesThrough(bool through) {
    auto group = GetComponent<CanvasGroup>();
    // Added on first need, so the scene does not have to provide one.
    if (!group) group = Object().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(!through);
}

// The outro counts as playing until the screen is shown again, so that a step waiting for it also waits for the frame
// in which the screen is hidden.
void LoadingScreen::OnOutroAnimFinished() {
    // The routine waits a frame before it hides anything, so the listeners raised next still run
    // with the screen up.
    StartRoutine(HideNextFrame());
    OnOutroFinished.Raise();
}

Routine LoadingScreen::HideNextFrame() {
    co_await NextFrame();
    FlowManager::Instance()->EnableLoadingScreen(false);
}
