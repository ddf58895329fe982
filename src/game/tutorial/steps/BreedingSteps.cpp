/*
 * Guides the player through the first breed with two coroutine steps. SkipTimerAction polls each
 * frame, turns the current view and the first stall's breed into one TimerState, and moves the
 * highlight and arrow when that state changes, until the nursery begins its transition to the cat
 * reveal. FinishFirstBreedAction then works on the open CatReveal popup: it swaps the confirm
 * button's click, waits for the kitten's collection to finish, and gives the click back. The steps
 * share no fields; both read the game through singletons that may be absent, and test for that
 * before use.
 */
#include "game/tutorial/steps/BreedingSteps.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingStall.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/model/cats/CatRevealParams.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "game/tutorial/overlay/TutorialControllers.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "game/tutorial/steps/GameSteps.h"
#include "lib/ui/flow/FlowManager.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(SkipTimerAction)
VELMORA_TYPE(FinishFirstBreedAction)

namespace {

/// Beside the step, on the tutorial manager: a soft reboot, which stops the manager's routines, stops the close too.
void CloseConversation() {
    // Callers carry on without waiting for the close to end. With no tutorial manager the call
    // does nothing.
    if (const auto tutorials = TutorialManager::Instance()) {
        tutorials->StartRoutine(ConversationManager::ForceCloseConversation());
    }
}

}  // namespace

// Each field is Optional, so a step may leave any of them out. RightComponentsActive has no entry
// here because UpdateFrame fixes it to false.
void SkipTimerAction::Describe(Type<SkipTimerAction>& type) {
    using Self = SkipTimerAction;
    type.Base<ACoroutineAction>()
        .Optional("timerType", &Self::m_timerType)
        .Optional("skipTargetTag", &Self::m_skipTargetTag)
        .Optional("collectTag", &Self::m_collectTag)
        .Optional("runningScreenArrowDirection", &Self::m_runningScreenArrowDirection)
        .Optional("completeScreenArrowDirection", &Self::m_completeScreenArrowDirection)
        .Optional("popupSkipTag", &Self::m_popupSkipTag)
        .Optional("popupCollectTag", &Self::m_popupCollectTag)
        .Optional("popupArrowDirection", &Self::m_popupArrowDirection)
        .Optional("targetPopupView", &Self::m_targetPopupView)
        .Optional("disablePopupVisibility", &Self::m_disablePopupVisibility)
        .Optional("closeConversation", &Self::m_closeConversation)
        .Optional("onPopupLaunched", &Self::m_onPopupLaunched)
        .Optional("topBarActive", &Self::m_topBarActive)
        .Optional("popLimitButtonActive", &Self::m_popLimitButtonActive)
        .Optional("storageButtonActive", &Self::m_storageButtonActive)
        .Optional("storeButtonActive", &Self::m_storeButtonActive)
        .Optional("missionsButtonActive", &Self::m_missionsButtonActive)
        .Optional("settingsButtonActive", &Self::m_settingsButtonActive)
        .Optional("xpButtonActive", &Self::m_xpButtonActive)
        .Optional("currencyActive", &Self::m_currencyActive)
        .Optional("showCustomizePhotoToggle", &Self::m_showCustomizePhotoToggle)
        .Optional("popLimitButtonInteractable", &Self::m_popLimitButtonInteractable)
        .Optional("storageButtonInteractable", &Self::m_storageButtonInteractable)
        .Optional("storeButtonInteractable", &Self::m_storeButtonInteractable)
        .Optional("missionsButtonInteractable", &Self::m_missionsButtonInteractable)
        .Optional("xpButtonInteractable", &Self::m_xpButtonInteractable)
        .Optional("currencyInteractable", &Self::m_currencyInteractable);
}

bool SkipTimerAction::IsTimerRunning() const {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    const auto stall = breeding ? breeding->FirstStall() : nullptr;
    // Without a stall there is no breed to wait for, nor one to collect.
    return m_timerType == TimerType::Breed && stall && stall->BreedInProgress();
}

// Looks at the same first stall as IsTimerRunning, so both answers concern one breed. A missing
// manager or stall reads as not complete.
bool SkipTimerAction::IsTimerComplete() const {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    const auto stall = breeding ? breeding->FirstStall() : nullptr;
    return m_timerType == TimerType::Breed && stall && stall->BreedReadyToCollect();
}

// While no nursery screen exists this is false, so PerformRoutine keeps polling until the nursery
// is there and has begun its transition.
bool SkipTimerAction::IsActionComplete() const {
    const auto& nursery = GameContext::Instance()->Nursery3D;
    return m_timerType == TimerType::Breed && nursery && nursery->IsTransitioningToCatReveal();
}

// Works out the state without storing it; PerformRoutine compares the result with m_timerState and
// stores it. With the popup closed and the breed running the result is ScreenRunning; opening the
// popup gives PopupRunning, and PopupComplete if the breed ends while it is open. The first sight
// of the popup also runs OnPopupShown, so a call can have side effects.
SkipTimerAction::TimerState SkipTimerAction::EvaluateState(bool complete) {
    const auto flow = FlowManager::Instance();
    const std::string view = flow ? flow->CurrentViewName() : std::string();
    // Returning the stored state makes the caller see no change, so highlight and arrow stay as
    // they are under the options popup. A stored Error is returned too, which holds back the retry
    // until that popup has closed.
    if (view == "DynamicOptionsPopup") return m_timerState;
    const bool popup = view == m_targetPopupView;
    // The flag is cleared at the start of PerformRoutine and nowhere else, so closing and
    // reopening the popup within one run does not hide the target or send the funnel event again.
    if (popup && !m_skipEntered) {
        m_skipEntered = true;
        OnPopupShown();
    }
    if (popup) return complete ? TimerState::PopupComplete : TimerState::PopupRunning;
    return complete ? TimerState::ScreenComplete : TimerState::ScreenRunning;
}

// A tag without a target, or a target without a visibility controller, is passed over, and the
// conversation, frame and analytics parts still run.
void SkipTimerAction::OnPopupShown() {
    if (!m_disablePopupVisibility.empty()) {
        if (const auto target = TutorialTarget::GetTarget(m_disablePopupVisibility, -1, false)) {
            if (const auto visibility = target->GetComponent<TutorialVisibilityController>()) {
                visibility->SetVisibility(false);
            }
        }
    }
    if (m_closeConversation) CloseConversation();
    UpdateFrame();
    AnalyticsManager::SendFunnelEvent(m_onPopupLaunched);
}

void SkipTimerAction::UpdateFrame() const {
    FrameState state;
    state.TopBarActive = m_topBarActive;
    state.RightComponentsActive = false;
    state.SettingsButtonActive = m_settingsButtonActive;
    state.PopLimitObjectActive = m_popLimitButtonActive;
    state.PopLimitButtonInteractable = m_popLimitButtonInteractable;
    state.StorageButtonActive = m_storageButtonActive;
    state.StorageButtonInteractable = m_storageButtonInteractable;
    state.StoreButtonActive = m_storeButtonActive;
    state.StoreButtonInteractable = m_storeButtonInteractable;
    state.MissionsButtonActive = m_missionsButtonActive;
    state.MissionsButtonInteractable = m_missionsButtonInteractable;
    state.XpButtonActive = m_xpButtonActive;
    state.XpButtonInteractable = m_xpButtonInteractable;
    state.CurrencyActive = m_currencyActive;
    state.CurrencyInteractable = m_currencyInteractable;
    state.PhotoToggleActive = m_showCustomizePhotoToggle;
    NUFManager::SetCurrentFrameActiveStates(state);
    state.RefreshNavigation();
}

// Shows the highlight and the arrow together or not at all: both the target and the overlay's
// controller must be found first.
void SkipTimerAction::Focus(const std::string& target, HighlightOrientation orientation) {
    const auto found = TutorialTarget::GetTarget(target, -1, true);
    const auto view = VOSKTutorialViewController::Get();
    if (!found || !view) {
        // Looked for again at the next evaluation, which differs from this one.
        m_timerState = TimerState::Error;
        return;
    }
    // Hit area and arrow receive the same tag and the same index of -1, so they refer to one
    // target; change them together.
    view->NUFHitArea()->Show(found, target, -1);
    view->Arrows()->Show(orientation, VOSKArrowTypes::Pointer, target, -1);
}

// Clears the old focus before any wait, so the previous control is not pointed at during the
// delay. PerformRoutine awaits this routine, so m_timerState cannot be changed by the loop
// meanwhile; a view that changes during the waits is picked up by the next evaluation.
Routine SkipTimerAction::UpdateTargetElements() {
    HideFocus();
    // The scope object lives in the coroutine's frame, so it spans every wait below and ends when
    // the routine does.
    const EnableInputScope block(false, "SkipTimerAction show arrow delay", false, 0.5f);
    co_await WaitSeconds(0.25f);
    switch (m_timerState) {
        case TimerState::ScreenRunning: Focus(m_skipTargetTag, m_runningScreenArrowDirection); break;
        case TimerState::ScreenComplete: Focus(m_collectTag, m_completeScreenArrowDirection); break;
        case TimerState::PopupRunning:
            // Popup targets are looked up 0.75 seconds after the change, 0.25 from above plus 0.5
            // here; screen targets after 0.25.
            co_await WaitSeconds(0.5f);
            Focus(m_popupSkipTag, m_popupArrowDirection);
            break;
        case TimerState::PopupComplete:
            co_await WaitSeconds(0.5f);
            Focus(m_popupCollectTag, m_popupArrowDirection);
            break;
        case TimerState::NotStarted:
        case TimerState::Error: break;
    }
}

Routine SkipTimerAction::PerformRoutine() {
    co_await TutorialViews::Ensure(TutorialViews::Overlay);
    // Both fields are reset because the same action object may be run again. No view and timer
    // pair yields NotStarted, so the first evaluation counts as a change unless the options popup
    // is on top.
    m_skipEntered = false;
    m_timerState = TimerState::NotStarted;
    co_await WaitUntil([this] { return IsTimerRunning(); });
    while (true) {
        // Tested before the state is evaluated, so a step that is ending does not draw one more
        // arrow.
        if (IsActionComplete()) {
            if (m_closeConversation) CloseConversation();
            HideFocus();
            co_return;
        }
        const TimerState state = EvaluateState(IsTimerComplete());
        if (state != m_timerState) {
            // Stored before the await because UpdateTargetElements chooses its target from
            // m_timerState, and Focus may overwrite it with Error. Storing it afterwards would
            // erase that Error and stop the retry.
            m_timerState = state;
            co_await UpdateTargetElements();
        }
        co_await NextFrame();
    }
}

void FinishFirstBreedAction::Describe(Type<FinishFirstBreedAction>& type) {
    type.Base<ACoroutineAction>();
}

// The flag is written after the button's own click has run, so false is what stands when this
// returns, whatever the click left there. PerformRoutine sets it to true once the collection has
// finished.
void FinishFirstBreedAction::OnConfirm() {
    if (m_button) m_button->InvokeOwnClick();
    if (const auto params = m_breedingReveal ? m_breedingReveal->EnterParams() : nullptr) {
        params->ReadyToExitScreen = false;
    }
}

Routine FinishFirstBreedAction::PerformRoutine() {
    const auto flow = FlowManager::Instance();
    m_breedingReveal = flow ? flow->GetUIPopup("CatReveal").As<CatRevealScreen>() : nullptr;
    // Without a reveal there is nothing to hold open.
    if (!m_breedingReveal) co_return;
    const auto params = m_breedingReveal->EnterParams();
    m_button = m_breedingReveal->ConfirmNameButton();
    // Leaves before the click is swapped, so there is nothing to restore on this path.
    if (!params || !m_button) co_return;
    m_button->SwapClick([this] { OnConfirm(); });
    // Waits on the collection, not on the confirm click, so the step also ends if OnConfirm was
    // never called.
    co_await WaitUntil([params] { return params->CatCollectionFinished; });
    // The handle is tested again because the wait can last many frames. The click goes back before
    // the reveal is marked ready to exit.
    if (m_button) m_button->RestoreClick();
    params->ReadyToExitScreen = true;
}

}  // namespace Ombrel::Tutorial
