/*
 * Carries out the tutorial's steps on the game's screens, frame, input, store and map, and answers
 * a few questions about the player and the view. A step lists its data fields in Describe, then
 * works either in PerformInstant, which is over when the call returns, or in PerformRoutine, a
 * coroutine that can span frames. Several instant steps hand a coroutine to CoroutineManager and
 * are done before its effect shows. Steps share state through the input scopes kept here by
 * context key, through NUFManager's frame state and through keys in PlayerProfile, so what one
 * step sets outlasts it. A step that disables input under a key has to come before the one that
 * enables it under the same key.
 */
#include "game/tutorial/steps/GameSteps.h"

#include <charconv>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TriggerWords.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/input/InputManager.h"
#include "game/app/views/AGameView.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/progression/SagaMapManager.h"
#include "game/rewards/UpsellQueueManager.h"
#include "game/rewards/store/StorePopup.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "game/sanctuary/furniture/CraftRedeemPopup.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

namespace Ombrel::Tutorial {

// Each type named in this list has a Describe further down that names its fields; a new step needs
// the same pair.
VELMORA_TYPE(EnableInputAction)
VELMORA_TYPE(WaitForNUFTriggerAction)
VELMORA_TYPE(TriggerFlowAction)
VELMORA_TYPE(WaitForLeavingScreenAction)
VELMORA_TYPE(SendFunnelEventAction)
VELMORA_TYPE(FocusAction)
VELMORA_TYPE(ClearFocusAction)
VELMORA_TYPE(VOSKShowArrowAction)
VELMORA_TYPE(VOSKHideArrowAction)
VELMORA_TYPE(VOSKLockNUFHitArea)
VELMORA_TYPE(VOSKUnlockNUFHitArea)
VELMORA_TYPE(LockMissionsAction)
VELMORA_TYPE(VOSKShowDarkenatorAction)
VELMORA_TYPE(VOSKHideDarkenatorAction)
VELMORA_TYPE(EnableFrameElements)
VELMORA_TYPE(ControlFrameUI)
VELMORA_TYPE(EnableBadges)
VELMORA_TYPE(ControlUpsellAction)
VELMORA_TYPE(StageFunnelEventsAction)
VELMORA_TYPE(FlushFunnelEventsAction)
VELMORA_TYPE(BlockInputAndWaitForSecondsAction)
VELMORA_TYPE(WaitForPhotoCustomiseScreenFinishInitilization)
VELMORA_TYPE(JumpToStoreTabAction)
VELMORA_TYPE(UnloadUIViewAction)
VELMORA_TYPE(OverrideTriggerAction)
VELMORA_TYPE(ResetTutorialOnCondition)
VELMORA_TYPE(SkipLinearNUFAction)
VELMORA_TYPE(PlayIntroAnim)
VELMORA_TYPE(PlayOutroAnim)
VELMORA_TYPE(SagaMapOverrideTriggerAction)
VELMORA_TYPE(DeeplinkSagaMapAction)
VELMORA_TYPE(TriggerDailyRewardNUF)
VELMORA_TYPE(ChangeVelmoraButtonTargetAction)
VELMORA_TYPE(DeeplinkCraftingRedeem)
VELMORA_TYPE(CTAPlayerLevelAction)
VELMORA_TYPE(IsInScreen)
VELMORA_TYPE(MeetsOwnedCatCount)
VELMORA_TYPE(CanFindTarget)

namespace {

// Input blocks held by EnableInputAction, by context key. They live here and not in the step,
// because the step that disables input is finished long before another one enables it again.
Resettable<std::map<std::string, std::unique_ptr<EnableInputScope>>> s_inputScopes;

// The view is looked up after the wait, so the one that is current a frame later gets the refresh,
// not the one current at the call. A view that is no AGameView, or no view, is passed over.
Routine RefreshNavigationNextFrame() {
    co_await NextFrame();
    const auto view = FlowManager::Instance()->CurrentView();
    if (auto* frameController = dynamic_cast<AGameView*>(view.Get())) frameController->RefreshNavigation();
}

/// Gives input back to what the input scopes ask for when it goes.
struct InputBackOnExit {
    InputBackOnExit() = default;
    // Not copyable, since a copy that went first would give input back while the wait is still on.
    InputBackOnExit(const InputBackOnExit&) = delete;
    InputBackOnExit& operator=(const InputBackOnExit&) = delete;
    ~InputBackOnExit() {
        // The destructor can also run while the game is being torn down, when the manager may be
        // gone already; asking for the instance then has to be avoided.
        if (InputManager::Exists())
            InputManager::Instance()->EnableInput(EnableInputScope::EvaluateCurrentInputState());
    }
};

// The trigger is taken by value: the coroutine goes on after its caller has returned, and a
// reference into the step could dangle by then.
Routine FireWhenSettled(std::string trigger) {
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    FlowManager::Instance()->Trigger(trigger);
}

}  // namespace

// Takes away the hit area and the arrow together, for ClearFocusAction and for
// WaitForLeavingScreenAction. The darkenator is left as it is and needs VOSKHideDarkenatorAction.
void HideFocus() {
    if (const auto view = VOSKTutorialViewController::Get()) {
        view->NUFHitArea()->Hide();
        view->Arrows()->Hide();
    }
}

void EnableInputAction::Describe(Type<EnableInputAction>& type) {
    type.Base<AInstantAction>()
        .Required("contextKey", &EnableInputAction::m_contextKey)
        .Optional("enable", &EnableInputAction::m_enable);
}

// Drops the blocks of every context key at once. An enabling step that comes later with one of
// those keys finds nothing and logs the warning.
void EnableInputAction::ClearScopes() {
    s_inputScopes->clear();
}

// Disabling creates a scope under the key and enabling destroys it. With the key "a": disable
// creates the scope, a second disable logs the error and keeps the first scope, enable removes it,
// and a second enable only logs the warning. Disables under one key are therefore not counted, and
// a single enable undoes them.
void EnableInputAction::PerformInstant() {
    auto& scopes = *s_inputScopes;
    if (!m_enable) {
        if (scopes.contains(m_contextKey)) {
            Log::Error(
                LogID::NUF,
                "Duplicate EnableInputAction context key found. Overlapping context keys must be unique. Context "
                "Key: {0}",
                m_contextKey);
            return;
        }
        scopes[m_contextKey] = std::make_unique<EnableInputScope>(false, "");
        return;
    }
    // erase returns the number of entries removed, so 0 means that no step holds input under this
    // key.
    if (scopes.erase(m_contextKey) == 0) {
        Log::Warning(LogID::NUF,
                     "Couldn't find matching input scope. You need to have an EnableInputAction that disables input "
                     "with this context first. Context Key: {0}",
                     m_contextKey);
    }
}

void WaitForNUFTriggerAction::Describe(Type<WaitForNUFTriggerAction>& type) {
    type.Base<ACoroutineAction>().Required("triggerWord", &WaitForNUFTriggerAction::m_triggerWord);
}

StringTriggerEvent& WaitForNUFTriggerAction::TriggerWordAction() {
    return TriggerWords::OnRaised();
}

void WaitForNUFTriggerAction::OnTriggerWord(const std::string& triggerWord) {
    m_triggerMet = triggerWord == m_triggerWord;
}

// Words raised before the step starts do not count: the flag is cleared and the handler subscribed
// here. The clearing also matters when the same step object runs again, as the flag would still be
// set from the last run.
Routine WaitForNUFTriggerAction::PerformRoutine() {
    m_triggerMet = false;
    TriggerWordAction().Subscribe(this, &WaitForNUFTriggerAction::OnTriggerWord);
    // The flag is looked at only after a wait, so the step lasts at least until the end of the
    // current frame.
    do {
        co_await WaitEndOfFrame();
    } while (!m_triggerMet);
    TriggerWordAction().Unsubscribe(this, &WaitForNUFTriggerAction::OnTriggerWord);
}

void TriggerFlowAction::Describe(Type<TriggerFlowAction>& type) {
    type.Base<AInstantAction>().Required("trigger", &TriggerFlowAction::m_trigger);
}

// The step is over at once, while the trigger fires only when no transition is running. A step
// that follows can therefore still see the old screen.
void TriggerFlowAction::PerformInstant() {
    CoroutineManager::Instance()->RegisterScheduledEnumerator(FireWhenSettled(m_trigger));
}

void WaitForLeavingScreenAction::Describe(Type<WaitForLeavingScreenAction>& type) {
    type.Base<ACoroutineAction>()
        .Optional("screenToLeave", &WaitForLeavingScreenAction::m_screenToLeave)
        .Optional("expectedPopupName", &WaitForLeavingScreenAction::m_expectedPopupName)
        .Optional("clearFocus", &WaitForLeavingScreenAction::m_clearFocus)
        .Optional("closeConversation", &WaitForLeavingScreenAction::m_closeConversation)
        .Optional("waitForConversationClosed", &WaitForLeavingScreenAction::m_waitForConversationClosed);
}

void WaitForLeavingScreenAction::OnChangeScreenStart() {
    m_leavingScreen = true;
    DeregisterEvents();
}

// Called for whichever popup opens; one with another name leaves the step waiting. Either handler
// ends the wait by itself, and unsubscribes both so that no later change calls into the step.
void WaitForLeavingScreenAction::OnLaunchPopupStart(const FlatFlowManager::UIPopupDefinition* popup) {
    if (!popup || popup->ViewName != m_expectedPopupName) return;
    m_leavingScreen = true;
    DeregisterEvents();
}

// Runs a second time at the end of the routine when a handler has already called it, and also
// drops the popup handler when that was not subscribed. It has to stay harmless in both cases.
void WaitForLeavingScreenAction::DeregisterEvents() {
    const auto flow = FlowManager::Instance();
    flow->OnLaunchPopupStart.Unsubscribe(this, &WaitForLeavingScreenAction::OnLaunchPopupStart);
    flow->OnChangeScreenStart.Unsubscribe(this, &WaitForLeavingScreenAction::OnChangeScreenStart);
}

// Waits until a screen change starts, the expected popup starts to open, or the named screen is
// found to be gone, then tidies up. The popup counts only if a name for it is given; screen
// changes count in any case.
Routine WaitForLeavingScreenAction::PerformRoutine() {
    m_leavingScreen = false;
    const auto flow = FlowManager::Instance();
    if (!m_expectedPopupName.empty()) {
        flow->OnLaunchPopupStart.Subscribe(this, &WaitForLeavingScreenAction::OnLaunchPopupStart);
    }
    flow->OnChangeScreenStart.Subscribe(this, &WaitForLeavingScreenAction::OnChangeScreenStart);
    // Also a change that began before the step, and ended on another screen since.
    const auto leftAlready = [this, flow] {
        // With no screen named there is nothing to compare, and only the events can end the wait.
        // With one named, having no current screen counts as having left it. If the step names
        // screen A and B is current, the loop ends without waiting a frame.
        if (m_screenToLeave.empty()) return false;
        const auto screen = flow->CurrentScreen();
        return !screen || screen->ViewName() != m_screenToLeave;
    };
    while (!m_leavingScreen && !leftAlready()) co_await NextFrame();
    // Needed for the case where the check on the current screen ended the loop, since then no
    // handler has run to unsubscribe.
    DeregisterEvents();
    if (m_clearFocus) HideFocus();
    if (m_closeConversation) {
        // Only looked at when the conversation is to be closed. Waiting keeps the step open until
        // the closing routine is over; otherwise that routine runs on by itself and the tutorial
        // moves ahead alongside it.
        if (m_waitForConversationClosed) {
            co_await ConversationManager::ForceCloseConversation();
        } else {
            CoroutineManager::Instance()->RegisterScheduledEnumerator(ConversationManager::ForceCloseConversation());
        }
    }
}

void SendFunnelEventAction::Describe(Type<SendFunnelEventAction>& type) {
    type.Base<ACoroutineAction>()
        .Optional("funnelType", &SendFunnelEventAction::m_funnelType)
        .Optional("funnnelEvent", &SendFunnelEventAction::m_funnnelEvent)
        .Optional("introTrendsFunnelEvent", &SendFunnelEventAction::m_introTrendsFunnelEvent)
        .Optional("optionalTagsFunnelEvent", &SendFunnelEventAction::m_optionalTagsFunnelEvent)
        .Optional("multiTrendsFunnelEvent", &SendFunnelEventAction::m_multiTrendsFunnelEvent);
}

// The funnel type picks which of the four event fields is sent; the other three are ignored even
// if the data fills them in. The nuf event is passed as it is, while the others are wrapped
// together with their funnel type.
Routine SendFunnelEventAction::PerformRoutine() {
    switch (m_funnelType) {
        case FunnelType::nuf: AnalyticsManager::SendFunnelEvent(m_funnnelEvent); break;
        case FunnelType::introtrends:
            AnalyticsManager::SendFunnelEvent(
                AnalyticsManager::EventData::FromEnum(m_introTrendsFunnelEvent, m_funnelType));
            break;
        case FunnelType::optionaltags:
            AnalyticsManager::SendFunnelEvent(
                AnalyticsManager::EventData::FromEnum(m_optionalTagsFunnelEvent, m_funnelType));
            break;
        case FunnelType::multitrends:
            AnalyticsManager::SendFunnelEvent(
                AnalyticsManager::EventData::FromEnum(m_multiTrendsFunnelEvent, m_funnelType));
            break;
    }
    // Ends a frame after sending, so whatever waits for this step goes on in a later frame than
    // the event.
    co_await NextFrame();
}

void StageFunnelEventsAction::Describe(Type<StageFunnelEventsAction>& type) {
    // The key is spelled with three n's, like its counterpart in SendFunnelEventAction. Data
    // written with that spelling stops matching if only the code is changed.
    type.Base<ACoroutineAction>().Optional("funnnelEvents", &StageFunnelEventsAction::m_funnnelEvents);
}

// Stages the events in the order of the list, and one listed twice is staged twice. An empty list
// stages nothing but still takes a frame.
Routine StageFunnelEventsAction::PerformRoutine() {
    for (const NufFunnelEvent step : m_funnnelEvents) AnalyticsManager::StageFunnelEvent(step);
    co_await NextFrame();
}

void FlushFunnelEventsAction::Describe(Type<FlushFunnelEventsAction>& type) {
    type.Base<AInstantAction>();
}

void FlushFunnelEventsAction::PerformInstant() {
    AnalyticsManager::FlushFunnelEvents();
}

void FocusAction::Describe(Type<FocusAction>& type) {
    type.Base<ACoroutineAction>()
        .Required("targetTag", &FocusAction::m_targetTag)
        .Optional("targetIndex", &FocusAction::m_targetIndex)
        .Optional("orientation", &FocusAction::m_orientation)
        .Optional("showPointer", &FocusAction::m_showPointer)
        .Optional("pointerType", &FocusAction::m_pointerType)
        .Optional("pointerWaitTillTargetVisible", &FocusAction::m_pointerWaitTillTargetVisible)
        .Optional("pointerDelay", &FocusAction::m_pointerDelay);
}

// Puts up the hit area for a target and then, if asked, the arrow: it makes sure of the overlay,
// shows the hit area, waits for the target to be visible, waits out the delay, and shows the
// arrow. The hit area is up from the start of those waits, not only when the arrow appears.
Routine FocusAction::PerformRoutine() {
    // Taken before the overlay is ensured, which can last some frames, so that the hit area learns
    // when the focus was asked for and not when it became possible.
    const double askedAt = Clock::RealSeconds();
    co_await TutorialViews::Ensure(TutorialViews::Overlay);
    const auto view = VOSKTutorialViewController::Get();
    if (!view) co_return;
    // An empty tag means no target. The hit area is shown even so, and the wait for visibility
    // below is skipped.
    const Handle<TutorialTarget> target =
        m_targetTag.empty() ? nullptr : TutorialTarget::GetTarget(m_targetTag, m_targetIndex, false);
    view->NUFHitArea()->Show(target, m_targetTag, m_targetIndex, askedAt);
    if (!m_showPointer) co_return;
    if (m_pointerWaitTillTargetVisible && target) {
        // Hidden means inactive, itself or through a parent, or shrunk to almost nothing. The
        // scale is compared as a squared length: 0.001 on each axis gives 0.000003 and counts as
        // visible, while 0 on each axis gives 0 and counts as hidden. A target that has gone
        // counts as not hidden, which ends the wait.
        const auto hidden = [target] {
            if (!target) return false;
            const Vec3 scale = target->Object().LocalScale();
            return !target->Object().IsActiveInHierarchy() || glm::dot(scale, scale) < 1e-10f;
        };
        // Input stays on meanwhile: a target that never shows again, on a screen the player has left, must not take
        // every touch away with it.
        while (hidden()) co_await NextFrame();
    }
    {
        // Input is off while the pointer waits, and given back to what the scopes ask for however the wait ends: a
        // soft reboot stops the routine in the middle of it.
        const InputBackOnExit restore;
        // Counts down by the length of each frame that passes. A delay of 0.25 with frames of 0.1
        // goes to 0.15, 0.05 and -0.05, so it takes three frames; a delay of 0 or less takes none.
        for (float remaining = m_pointerDelay; remaining > 0; remaining -= Clock::DeltaTime()) {
            // Asked for again in each frame, because a scope that goes away meanwhile, or other
            // code, may have switched input back on.
            InputManager::Instance()->EnableInput(false);
            co_await NextFrame();
        }
    }
    // The overlay is fetched anew, since it may have been taken down during the waits above.
    if (const auto arrows = VOSKTutorialViewController::Get()) {
        arrows->Arrows()->Show(m_orientation, m_pointerType, m_targetTag, m_targetIndex);
    }
}

void ClearFocusAction::Describe(Type<ClearFocusAction>& type) {
    type.Base<AInstantAction>();
}

void ClearFocusAction::PerformInstant() {
    HideFocus();
}

void VOSKShowArrowAction::Describe(Type<VOSKShowArrowAction>& type) {
    type.Base<ATutorialTargetAction>()
        .Optional("orientation", &VOSKShowArrowAction::m_orientation)
        .Optional("pointerType", &VOSKShowArrowAction::m_pointerType);
}

// Shows no arrow when the target cannot be found. The arrow itself is given the tag and index, not
// the target found here.
void VOSKShowArrowAction::PerformInstant() {
    if (!GetTarget()) return;
    if (const auto view = VOSKTutorialViewController::Get()) {
        view->Arrows()->Show(m_orientation, m_pointerType, m_targetTag, m_targetIndex);
    }
}

void VOSKHideArrowAction::Describe(Type<VOSKHideArrowAction>& type) {
    type.Base<AInstantAction>();
}

// Hides the arrow alone. The hit area stays, unlike with HideFocus.
void VOSKHideArrowAction::PerformInstant() {
    if (const auto view = VOSKTutorialViewController::Get()) view->Arrows()->Hide();
}

void VOSKLockNUFHitArea::Describe(Type<VOSKLockNUFHitArea>& type) {
    type.Base<LockHitArea>();
}

void VOSKUnlockNUFHitArea::Describe(Type<VOSKUnlockNUFHitArea>& type) {
    type.Base<UnlockHitArea>();
}

void LockMissionsAction::Describe(Type<LockMissionsAction>& type) {
    type.Base<AInstantAction>().Optional("unlockedSlotID", &LockMissionsAction::m_unlockedSlotID);
}

void LockMissionsAction::PerformInstant() {
    TutorialMissionLockController::SetUnlockedSlot(m_unlockedSlotID);
}

void VOSKShowDarkenatorAction::Describe(Type<VOSKShowDarkenatorAction>& type) {
    type.Base<AInstantAction>()
        .Optional("targetTag", &VOSKShowDarkenatorAction::m_targetTag)
        .Optional("index", &VOSKShowDarkenatorAction::m_index)
        .Optional("count", &VOSKShowDarkenatorAction::m_count)
        .Optional("clearPrevious", &VOSKShowDarkenatorAction::m_clearPrevious);
}

// A negative count selects a single target by its index; zero or more selects the first form's
// counterpart for several targets, where the index and clearPrevious are ignored. Index 2 with
// count -1 calls SetTarget for 2, while count 3 calls SetTargets for 3 whatever the index says.
void VOSKShowDarkenatorAction::PerformInstant() {
    const auto view = VOSKTutorialViewController::Get();
    if (!view) return;
    // A list of targets always replaces the holes cut before.
    if (m_count < 0) {
        view->VOSKDarkenator()->SetTarget(m_targetTag, m_index, m_clearPrevious);
    } else {
        view->VOSKDarkenator()->SetTargets(m_targetTag, m_count, true);
    }
}

void VOSKHideDarkenatorAction::Describe(Type<VOSKHideDarkenatorAction>& type) {
    type.Base<AInstantAction>();
}

void VOSKHideDarkenatorAction::PerformInstant() {
    if (const auto view = VOSKTutorialViewController::Get()) view->VOSKDarkenator()->Hide();
}

void EnableFrameElements::Describe(Type<EnableFrameElements>& type) {
    using Self = EnableFrameElements;
    type.Base<ACoroutineAction>()
        .Optional("topBarActive", &Self::m_topBarActive)
        .Optional("frameBackingActive", &Self::m_frameBackingActive)
        .Optional("popLimitButtonActive", &Self::m_popLimitButtonActive)
        .Optional("storageButtonActive", &Self::m_storageButtonActive)
        .Optional("storeButtonActive", &Self::m_storeButtonActive)
        .Optional("missionsButtonActive", &Self::m_missionsButtonActive)
        .Optional("settingsButtonActive", &Self::m_settingsButtonActive)
        .Optional("xpButtonActive", &Self::m_xpButtonActive)
        .Optional("currencyActive", &Self::m_currencyActive)
        .Optional("catXPCurrencyActive", &Self::m_catXPCurrencyActive)
        .Optional("breedingCurrencyActive", &Self::m_breedingCurrencyActive)
        .Optional("eventEnergyCurrencyActive", &Self::m_eventEnergyCurrencyActive)
        .Optional("landingPhotoToggle", &Self::m_landingPhotoToggle)
        .Optional("bottomBarActive", &Self::m_bottomBarActive)
        .Optional("photoEnergyActive", &Self::m_photoEnergyActive)
        .Optional("photoToggleState", &Self::m_photoToggleState)
        .Optional("sagaMapButtonActive", &Self::m_sagaMapButtonActive)
        .Optional("breedingButtonActive", &Self::m_breedingButtonActive)
        .Optional("popLimitButtonInteractable", &Self::m_popLimitButtonInteractable)
        .Optional("storageButtonInteractable", &Self::m_storageButtonInteractable)
        .Optional("storeButtonInteractable", &Self::m_storeButtonInteractable)
        .Optional("missionsButtonInteractable", &Self::m_missionsButtonInteractable)
        .Optional("xpButtonInteractable", &Self::m_xpButtonInteractable)
        .Optional("currencyInteractable", &Self::m_currencyInteractable)
        .Optional("photoEnergyInteractable", &Self::m_photoEnergyInteractable)
        .Optional("allowFrameUpdates", &Self::m_allowFrameUpdates);
}

// Some fields go by other names in the frame's state: landingPhotoToggle sets
// RightComponentsActive, popLimitButtonActive sets PopLimitObjectActive, and the photoEnergy
// fields set the EnergyPhotoCounter ones.
Routine EnableFrameElements::PerformRoutine() {
    // Goes on only when the frame exists and no forced refresh of it is pending. Both are tested
    // together, so a frame that appears while a refresh is still due does not end the wait.
    co_await WaitWhile([] { return !AGameView::Frame() || NUFManager::ForceNextRefreshFrame(); });
    // Built afresh and not merged with the state set before: a field left out of the data takes
    // its default here, and does not keep what an earlier step chose. A step that is to change one
    // button has to state the others too.
    FrameState state;
    state.TopBarActive = m_topBarActive;
    state.FrameBackingActive = m_frameBackingActive;
    state.PopLimitObjectActive = m_popLimitButtonActive;
    state.StorageButtonActive = m_storageButtonActive;
    state.StoreButtonActive = m_storeButtonActive;
    state.MissionsButtonActive = m_missionsButtonActive;
    state.SettingsButtonActive = m_settingsButtonActive;
    state.XpButtonActive = m_xpButtonActive;
    state.CurrencyActive = m_currencyActive;
    state.CatXPCurrencyActive = m_catXPCurrencyActive;
    state.BreedingCurrencyActive = m_breedingCurrencyActive;
    state.EventEnergyCurrencyActive = m_eventEnergyCurrencyActive;
    state.RightComponentsActive = m_landingPhotoToggle;
    state.BottomBarActive = m_bottomBarActive;
    state.EnergyPhotoCounterActive = m_photoEnergyActive;
    state.PhotoToggleActive = m_photoToggleState;
    state.SagaMapButtonActive = m_sagaMapButtonActive;
    state.BreedingButtonActive = m_breedingButtonActive;
    state.PopLimitButtonInteractable = m_popLimitButtonInteractable;
    state.StorageButtonInteractable = m_storageButtonInteractable;
    state.StoreButtonInteractable = m_storeButtonInteractable;
    state.MissionsButtonInteractable = m_missionsButtonInteractable;
    state.XpButtonInteractable = m_xpButtonInteractable;
    state.CurrencyInteractable = m_currencyInteractable;
    state.EnergyPhotoCounterInteractable = m_photoEnergyInteractable;
    // The state is stored in NUFManager before it is applied, and further updates are allowed or
    // stopped only after that.
    NUFManager::SetCurrentFrameActiveStates(state);
    state.RefreshNavigation();
    NUFManager::SetAllowFrameUpdates(m_allowFrameUpdates);
}

void ControlFrameUI::Describe(Type<ControlFrameUI>& type) {
    type.Base<AInstantAction>()
        .Optional("allowFrameUpdates", &ControlFrameUI::m_allowFrameUpdates)
        .Optional("forceRebuild", &ControlFrameUI::m_forceRebuild);
}

// The switch takes effect at once, the rebuild a frame later and on the view that is current by
// then. Without forceRebuild, only the switch changes.
void ControlFrameUI::PerformInstant() {
    NUFManager::SetAllowFrameUpdates(m_allowFrameUpdates);
    if (m_forceRebuild) CoroutineManager::Instance()->RegisterScheduledEnumerator(RefreshNavigationNextFrame());
}

void EnableBadges::Describe(Type<EnableBadges>& type) {
    type.Base<AInstantAction>()
        .Optional("missions", &EnableBadges::m_missions)
        .Optional("furniture", &EnableBadges::m_furniture)
        .Optional("breeding", &EnableBadges::m_breeding)
        .Optional("exploring", &EnableBadges::m_exploring);
}

// The four badges are set together, so one left out of the data goes to its default. Without a
// manager the request is dropped, not kept for later.
void EnableBadges::PerformInstant() {
    if (NUFManager* manager = NUFManager::Get())
        manager->SetBadgeStates(m_missions, m_furniture, m_breeding, m_exploring);
}

void ControlUpsellAction::Describe(Type<ControlUpsellAction>& type) {
    type.Base<AInstantAction>().Optional("blockUpsell", &ControlUpsellAction::m_blockUpsell);
}

// The block is static and is set even when there is no queue yet. The queue's coroutine is stopped
// whether the step blocks or unblocks.
void ControlUpsellAction::PerformInstant() {
    UpsellQueueManager::SetNUFBlocked(m_blockUpsell);
    if (const auto& queue = GameContext::Instance()->UpsellQueueManager) queue->KillCoroutine();
}

void BlockInputAndWaitForSecondsAction::Describe(Type<BlockInputAndWaitForSecondsAction>& type) {
    type.Base<ACoroutineAction>()
        .Optional("seconds", &BlockInputAndWaitForSecondsAction::m_seconds)
        .Optional("inputBlockID", &BlockInputAndWaitForSecondsAction::m_inputBlockID);
}

// The scope belongs to this routine and not to the shared map, so its ID cannot clash with the
// context keys of EnableInputAction, and ClearScopes does not release it.
Routine BlockInputAndWaitForSecondsAction::PerformRoutine() {
    // Released however the routine ends.
    const EnableInputScope scope(false, m_inputBlockID);
    co_await WaitSeconds(m_seconds);
}

void WaitForPhotoCustomiseScreenFinishInitilization::Describe(
    Type<WaitForPhotoCustomiseScreenFinishInitilization>& type) {
    type.Base<ACoroutineAction>();
}

// True means keep waiting. A studio that is not open counts as not ready, so the step may start
// before the studio opens. A studio that has finished initialising but has 0 prop space buttons is
// still waited for. The test for null has to stay first, as the others go through the pointer.
bool WaitForPhotoCustomiseScreenFinishInitilization::Continue() {
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    return !studio || studio->PhotoCustomisePropSpaceButtonCount() < 1 || !studio->InitialisationFinished();
}

Routine WaitForPhotoCustomiseScreenFinishInitilization::PerformRoutine() {
    while (Continue()) co_await NextFrame();
    // One more frame passes after the studio is ready, also when it was ready at the first look.
    co_await NextFrame();
}

void JumpToStoreTabAction::Describe(Type<JumpToStoreTabAction>& type) {
    type.Base<ACoroutineAction>().Required("targetTab", &JumpToStoreTabAction::m_targetTab);
}

// Does not open the store itself. Something else has to, and the step waits without a time limit
// until the popup is there.
Routine JumpToStoreTabAction::PerformRoutine() {
    co_await WaitUntil([] { return static_cast<bool>(GameContext::Instance()->StorePopup); });
    GameContext::Instance()->StorePopup->JumpToTab(m_targetTab);
}

void UnloadUIViewAction::Describe(Type<UnloadUIViewAction>& type) {
    type.Base<ACoroutineAction>().Required("viewName", &UnloadUIViewAction::m_viewName);
}

// Looks for a screen of that name first and for a popup only if there is none. When neither is
// found it logs and ends at once, without the frame that follows an unload.
Routine UnloadUIViewAction::PerformRoutine() {
    const auto flow = FlowManager::Instance();
    if (const auto screen = flow->GetUIScreen(m_viewName)) {
        // It goes on by itself; the step does not wait for it.
        flow->UnloadScreen(screen);
    } else if (const auto popup = flow->GetUIPopup(m_viewName)) {
        flow->UnloadPopup(popup);
    } else {
        Log::Warning(
            LogID::NUF,
            "View requested to be unloaded by NUF in cleanup, but view was not in FlowManager view stack. View "
            "name: {0}",
            m_viewName);
        co_return;
    }
    co_await NextFrame();
}

void OverrideTriggerAction::Describe(Type<OverrideTriggerAction>& type) {
    type.Base<AInstantAction>()
        .Required("trigger", &OverrideTriggerAction::m_trigger)
        .Required("overrideTarget", &OverrideTriggerAction::m_overrideTarget);
}

// Without a flow manager the override is not added, and nothing is logged.
void OverrideTriggerAction::PerformInstant() {
    if (const auto flow = VoskFlowManager::Instance()) flow->AddTriggerOverride(m_trigger, m_overrideTarget);
}

void ResetTutorialOnCondition::Describe(Type<ResetTutorialOnCondition>& type) {
    type.Base<ACoroutineAction>()
        .Required("tutorialId", &ResetTutorialOnCondition::m_tutorialId)
        .Required("condition", &ResetTutorialOnCondition::m_condition);
}

// Waits for the player record first, because a condition such as MeetsOwnedCatCount is simply not
// met without one, which would look like a real answer. The condition is then asked once: if it
// becomes true later, the tutorial is not reset.
Routine ResetTutorialOnCondition::PerformRoutine() {
    co_await WaitUntil([] { return GameContext::Instance() && GameContext::Instance()->VOSKUser; });
    if (m_condition->IsConditionMet()) TutorialManager::Instance()->ResetTutorial(m_tutorialId);
}

void SkipLinearNUFAction::Describe(Type<SkipLinearNUFAction>& type) {
    type.Base<AInstantAction>();
}

void SkipLinearNUFAction::PerformInstant() {
    if (const auto& user = GameContext::Instance()->VOSKUser) user->ClearSkipLinearNUFFlag();
}

void PlayIntroAnim::Describe(Type<PlayIntroAnim>& type) {
    type.Base<AInstantAction>();
}

// Does not wait for the frame: if there is none now, the animation is left out. PlayOutroAnim
// waits for it instead.
void PlayIntroAnim::PerformInstant() {
    if (const auto frame = AGameView::Frame()) frame->PlayIntroAnimManual();
}

void PlayOutroAnim::Describe(Type<PlayOutroAnim>& type) {
    type.Base<ACoroutineAction>().Optional("waitForAnim", &PlayOutroAnim::m_waitForAnim);
}

Routine PlayOutroAnim::PerformRoutine() {
    co_await WaitUntil([] { return static_cast<bool>(AGameView::Frame()); });
    const auto frame = AGameView::Frame();
    frame->PlayOutroAnimManual();
    // The frame is tested on each pass, so one that goes away during its animation ends the wait.
    // Without waitForAnim the step is over while the animation still plays.
    if (m_waitForAnim) co_await WaitWhile([frame] { return frame && frame->OutroAnimPlaying(); });
}

void SagaMapOverrideTriggerAction::Describe(Type<SagaMapOverrideTriggerAction>& type) {
    type.Base<OverrideTriggerAction>().Required("chapterID", &SagaMapOverrideTriggerAction::m_chapterID);
}

// The chapter is written before the base class adds the override, and also when there is no flow
// manager to add it to. Both happen within one call, so no step runs between them.
void SagaMapOverrideTriggerAction::PerformInstant() {
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, m_chapterID);
    OverrideTriggerAction::PerformInstant();
}

void DeeplinkSagaMapAction::Describe(Type<DeeplinkSagaMapAction>& type) {
    type.Base<ACoroutineAction>().Required("chapterID", &DeeplinkSagaMapAction::m_chapterID);
}

// Both profile keys are written before the trigger fires, so the view it opens can already read
// them. Unlike TriggerFlowAction, the step itself lasts until the running transition is over and
// the trigger has fired.
Routine DeeplinkSagaMapAction::PerformRoutine() {
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, m_chapterID);
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    PlayerProfile::SetString(SagaMapManager::NodeToFocusKey, "");
    FlowManager::Instance()->Trigger("GoToPhotoNodeSelect");
}

void ChangeVelmoraButtonTargetAction::Describe(Type<ChangeVelmoraButtonTargetAction>& type) {
    type.Base<AInstantAction>().Optional("DeeplinkToTrends", &ChangeVelmoraButtonTargetAction::DeeplinkToTrends);
}

// Sets the value on the frame that exists now. Without one, the choice is not remembered for a
// frame created later.
void ChangeVelmoraButtonTargetAction::PerformInstant() {
    if (const auto& frame = GameContext::Instance()->Frame) frame->DeeplinkToTrends = DeeplinkToTrends;
}

void DeeplinkCraftingRedeem::Describe(Type<DeeplinkCraftingRedeem>& type) {
    type.Base<AInstantAction>();
}

// Returns the first ID in the list, in the order written, of which quantityOf gives more than
// zero, or nothing if there is none. For "12-x-7a--30" with none of 12 and two of 30 owned, 12
// fails on quantity, "x" and "7a" are not numbers, the empty piece is skipped, and the result is
// 30. As the dash separates, no ID can be negative.
std::optional<int> DeeplinkCraftingRedeem::FirstOwned(std::string_view options,
                                                      const std::function<int(int)>& quantityOf) {
    for (const std::string& piece : Strings::Split(options, '-', Strings::EmptyPieces::Skip)) {
        int id = 0;
        const char* end = piece.data() + piece.size();
        const auto [rest, error] = std::from_chars(piece.data(), end, id);
        // Both tests are needed: from_chars reads "7a" as 7 without an error and only shows by its
        // end pointer that something was left over. A number too large for an int comes back as an
        // error and is skipped too.
        if (error != std::errc() || rest != end) continue;
        if (quantityOf(id) > 0) return id;
    }
    return std::nullopt;
}

namespace {

// Holds the prop by shared pointer, by value, so that it stays alive through the waits. The frame
// between the two waits gives a transition that starts as the loading screen closes the chance to
// be noticed.
Routine OpenCraftRedeem(std::shared_ptr<const Data::PropData> prop) {
    co_await SanctuaryScreen::WaitForLoadingScreenToClose();
    co_await NextFrame();
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    FlowManager::Instance()->Trigger("CraftRedeemPopup", std::make_shared<CraftRedeemPopup::EnterParams>(prop));
}

}  // namespace

// Ends quietly when there is no inventory or none of the listed furniture is owned. An owned ID
// that the prop database does not know, or a missing database, is logged. Otherwise the popup is
// opened by a scheduled routine, after the step is over.
void DeeplinkCraftingRedeem::PerformInstant() {
    const auto& inventory = GameContext::Instance()->InventoryManager;
    if (!inventory) return;
    const auto owned = FirstOwned(BalancingManager::Settings().NUF.StartingFurnitureOptions,
                                  [&inventory](int id) { return inventory->GetItemQuantity(id); });
    if (!owned) return;
    const auto props = Data::PropDatabase::Instance();
    const auto prop = props ? props->GetPropByID(*owned) : nullptr;
    if (!prop) {
        Log::Warning(LogID::NUF, "No furniture {0} to present", *owned);
        return;
    }
    CoroutineManager::Instance()->RegisterScheduledEnumerator(OpenCraftRedeem(prop));
}

void CTAPlayerLevelAction::Describe(Type<CTAPlayerLevelAction>& type) {
    type.Base<AInstantAction>();
}

void TriggerDailyRewardNUF::Describe(Type<TriggerDailyRewardNUF>& type) {
    type.Base<AInstantAction>();
}

// Queues the daily login under the priority from the balancing settings, with
// VOSKUser::LaunchDailyLogin as the function that displays it. Without a queue, nothing is kept
// for later.
void TriggerDailyRewardNUF::PerformInstant() {
    const auto& queue = GameContext::Instance()->UpsellQueueManager;
    if (!queue) return;
    const int priority = BalancingSettings::Current().UpsellQueuePrioritySettings.DailyLoginPriority;
    queue->QueueUpsell(
        {.Priority = priority, .UpsellType = UpsellType::DailyLogin, .DisplayTheUpsell = VOSKUser::LaunchDailyLogin},
        false);
}

void IsInScreen::Describe(Type<IsInScreen>& type) {
    type.Base<ATutorialCondition>().Optional("screen", &IsInScreen::m_screen);
}

// Not met while another view is queued, since the current one is then about to change. The name of
// the current view has to equal the enumerator's name exactly, so renaming an enumerator changes
// what it matches. Boot also accepts a view called "Reboot".
bool IsInScreen::IsConditionMet() const {
    if (!FlowManager::Instance() || VoskFlowManager::ViewQueued()) return false;
    const std::string current = FlowManager::Instance()->CurrentViewName();
    if (current.empty()) return false;
    if (m_screen == Screen::Boot && current == "Reboot") return true;
    return current == EnumName(m_screen);
}

void MeetsOwnedCatCount::Describe(Type<MeetsOwnedCatCount>& type) {
    type.Base<ATutorialCondition>().Optional("hasMoreThan", &MeetsOwnedCatCount::m_hasMoreThan);
}

bool MeetsOwnedCatCount::IsConditionMet() const {
    const auto& user = GameContext::Instance()->VOSKUser;
    // Strictly more: with hasMoreThan at 2, three cats meet it and two do not. The cast keeps the
    // comparison signed; without it, -1 would turn into a huge number and never be exceeded,
    // whereas now it is met by a player without cats.
    return user && static_cast<int>(user->OwnedCats().size()) > m_hasMoreThan;
}

void CanFindTarget::Describe(Type<CanFindTarget>& type) {
    type.Base<ATutorialCondition>()
        .Optional("targetTag", &CanFindTarget::m_targetTag)
        .Optional("targetIndex", &CanFindTarget::m_targetIndex);
}

// With an empty tag there is nothing to look for, and the condition is met.
bool CanFindTarget::IsConditionMet() const {
    return m_targetTag.empty() || TutorialTarget::GetTarget(m_targetTag, m_targetIndex, true);
}

}  // namespace Ombrel::Tutorial
