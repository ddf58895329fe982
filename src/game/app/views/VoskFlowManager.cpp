/*
 * Decides where a back press or a named trigger leads. Back presses are polled in `OnUpdate` and
 * either go to the base flow manager or open the quit prompt. Triggers pass through a table of
 * overrides on their way to the base class, and that includes the quit prompt and queued triggers.
 * A queued trigger is a coroutine that watches the current view's name and holds upsells back
 * until it fires.
 */
#include "game/app/views/VoskFlowManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/input/Input.h"
#include "engine/scene/Frame.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/app/UpsellHold.h"
#include "game/app/input/InputManager.h"
#include "game/app/params/OptionsPopupParams.h"
#include "game/app/views/IFrame.h"

namespace {

/// Both the view and the trigger that opens it.
const std::string OptionsPopup = "DynamicOptionsPopup";

}  // namespace

VELMORA_TYPE(VoskFlowManager)

bool VoskFlowManager::ViewQueued() {
    return Instance() && Instance()->m_viewQueued;
}

void VoskFlowManager::QuitGame(bool confirm) {
    if (confirm) Frame::RequestQuit();
}

void VoskFlowManager::OnUpdate() {
    const auto frame = AsInterface<IFrame>(GameContext::Instance()->Frame);
    if (!Input::WasBackPressed() || !frame || frame->IntroAnimPlaying()) return;
    // While input is off something is under way behind a loading screen or a flight, and it waits for its own popup
    // to come back on top: a prompt opened now could be neither seen nor answered.
    if (!InputManager::Exists() || !InputManager::Instance()->InputEnabled()) return;

    // Going back would strand the tutorial, so the key only offers to quit.
    if (TutorialGate::IsTutorialRunning() && GetTopmostPopupName() != OptionsPopup) {
        ShowExitGameUI();
    } else {
        // Calls the base version directly, as input has already been checked above.
        FlowManager::OnBackButtonHit();
    }
}

void VoskFlowManager::OnBackButtonHit() {
    if (InputManager::Exists() && InputManager::Instance()->InputEnabled()) FlowManager::OnBackButtonHit();
}

void VoskFlowManager::ShowExitGameUI() {
    const auto prompt = std::make_shared<OptionsPopupParams>();
    prompt->TitleKey = "core.android_exit_title";
    prompt->MessageKey = "core.android_exit_message";
    prompt->LeftButton = {"core.android_exit_cancel", nullptr};
    prompt->RightButton = {"core.android_exit_confirm", QuitGame};
    Trigger(OptionsPopup, prompt);
}

void VoskFlowManager::Trigger(const std::string& triggerName, const ViewParams& viewEnterParams) {
    // Extracting takes the entry out of the table, which is what makes an override work once. With
    // A mapped to B, the first `Trigger` of A fires B and the next one fires A. The replacement is
    // not looked up in turn, so an entry from B to C would stay for a later trigger of B.
    const auto replacement = m_triggerOverrides.extract(triggerName);
    FlowManager::Trigger(replacement ? replacement.mapped() : triggerName, viewEnterParams);
}

void VoskFlowManager::AddTriggerOverride(const std::string& trigger, const std::string& overrideTrigger) {
    // `emplace` leaves an existing entry as it is, so the first override stays until it is used
    // and the second is dropped with an error.
    if (!m_triggerOverrides.emplace(trigger, overrideTrigger).second) {
        Log::Error(LogID::UI, "Cannot add overide from {0} to {1}, an override already exists", trigger,
                   overrideTrigger);
    }
}

void VoskFlowManager::QueueTriggerAfterView(const std::string& trigger, const ViewParams& enterParams,
                                            const std::string& viewName) {
    StartRoutine(TriggerAfterView(trigger, enterParams, viewName));
}

bool VoskFlowManager::IsPopupOpenInStack(std::string_view viewName) const {
    return std::ranges::any_of(PopupStack(), [&](const auto& popup) { return popup && popup->ViewName() == viewName; });
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings could dangle after the first wait.
Routine VoskFlowManager::TriggerAfterView(std::string trigger, ViewParams enterParams, std::string viewName) {
    Log::Info(LogID::UI, "Queueing trigger: {0} after view: {1}", trigger, viewName);
    UpsellHold::SetCanTriggerUpsell(false);
    m_viewQueued = true;

    // Two waits are needed: the view may not have opened yet, and testing only for its absence
    // would then fire the trigger at once.
    co_await WaitUntil([&] { return CurrentViewName() == viewName; });
    Log::Info(LogID::UI, "View active: {0}", viewName);
    co_await WaitWhile([&] { return CurrentViewName() == viewName; });
    // The current name can change before the transition has ended, so the trigger is held back
    // until it has.
    if (IsTransitioning()) {
        Log::Info(LogID::UI, "FlowManager is transitioning. Waiting until it's finished");
        co_await WaitWhile([&] { return IsTransitioning(); });
    }

    Log::Info(LogID::UI, "View: {0} no longer active. Firing trigger: {1}", viewName, trigger);
    UpsellHold::SetCanTriggerUpsell(true);
    Trigger(trigger, enterParams);
    co_await WaitWhile([&] { return IsTransitioning(); });
    m_viewQueued = false;
}
