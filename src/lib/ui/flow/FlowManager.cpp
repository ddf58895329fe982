/*
 * Keeps one current screen with a stack of popups over it, and moves between them as triggers,
 * back presses and direct calls ask. A trigger's target starts a coroutine that loads, prepares
 * and enters the view. While that coroutine waits, `m_transition` marks it and further triggers
 * are refused, but closing popups and going back are not. A wait may therefore end with a view
 * unloaded or reopened, so the swap and popup code checks its handles again afterwards, and
 * `m_leavingPopups` tells a closing popup whether it was launched again.
 */
#include "lib/ui/flow/FlowManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "lib/ui/LogID.h"

#include <algorithm>
#include "lib/core/collections/ListUtils.h"

namespace Ombrel::FlatFlowManager {
namespace {

Resettable<Handle<FlowManager>> s_instance;
Resettable<Event<>> s_onInitialised;

std::string NameOf(const Handle<UIView>& view) {
    return view ? view->ViewName() : "";
}

}  // namespace

VELMORA_TYPE(FlowManager)

void FlowManager::Describe(Type<FlowManager>& type) {
    type.Optional("setDontDestroyOnLoad", &FlowManager::m_setDontDestroyOnLoad);
}

Handle<FlowManager> FlowManager::Instance() {
    return *s_instance;
}

Event<>& FlowManager::OnInitialised() {
    return *s_onInitialised;
}

void FlowManager::OnCreate() {
    // A second manager removes its own object and leaves the first in place, without raising the
    // event again.
    if (*s_instance) {
        Object().Destroy();
        return;
    }
    *s_instance = this;
    // Raised once the instance is set, so listeners can already call `Instance()`.
    OnInitialised().Raise();
}

void FlowManager::OnUpdate() {
    if (Input::WasBackPressed()) OnBackButtonHit();
}

void FlowManager::Trigger(const std::string& triggerName, const ViewParams& viewEnterParams) {
    // The name may belong to a view that the trigger unloads.
    const std::string name = triggerName;
    // The trigger is processed before the event goes out, so listeners hear whether it was
    // handled, and by then its transition has run to its first wait.
    OnTrigger.Raise(name, ProcessTrigger(name, viewEnterParams));
}

bool FlowManager::ProcessTrigger(const std::string& triggerName, const ViewParams& viewEnterParams) {
    if (!m_currentScreen) {
        Log::Warning(LogID::FLOW, "Trigger {0} ignored because current screen is null", triggerName);
        return false;
    }
    if (IsTransitioning()) {
        Log::Warning(LogID::FLOW, "Trigger {0} ignored because transition already in progress", triggerName);
        return false;
    }

    const Handle<UIPopup> popup = GetTopMostPopup();
    // The first list to handle the trigger ends the search, so a popup can give a trigger another
    // target than the screen or the global list does.
    if ((popup && TryTriggers(triggerName, popup->ViewDefinition()->Triggers, viewEnterParams)) ||
        TryTriggers(triggerName, CurrentScreenDefinition()->Triggers, viewEnterParams) ||
        TryTriggers(triggerName, m_flowDefinitions->GlobalTriggers, viewEnterParams)) {
        return true;
    }
    Log::Warning(LogID::FLOW, "Trigger {0} fired with no effect", triggerName);
    return false;
}

bool FlowManager::TryTriggers(const std::string& triggerName, const std::vector<UIViewTrigger>& triggers,
                              const ViewParams& viewEnterParams) {
    const auto trigger = std::ranges::find(triggers, triggerName, &UIViewTrigger::Trigger);
    if (trigger == triggers.end()) {
        return false;
    }
    if (trigger->TargetView.empty()) {
        Log::Error(LogID::FLOW, "Trigger with no target UIView: {0}", triggerName);
        return false;
    }

    // Popups are looked up first, so a name shared by a popup and a screen opens the popup.
    UIPopupDefinition* popup = m_flowDefinitions->FindPopup(trigger->TargetView);
    RunTransition(popup ? LaunchPopup(popup, viewEnterParams) : ChangeScreen(trigger->TargetView, viewEnterParams));
    // Handled means that a target was named. A trigger to the screen already shown changes
    // nothing, yet later lists are not consulted.
    return true;
}

/// The work has already run to its first wait, so a trigger fired from one of its first hooks is not refused.
Task<> FlowManager::RunTransition(Task<> work) {
    // This coroutine holds the only lasting reference and `m_transition` merely observes it, so
    // the transition also ends when the work fails with an exception.
    const auto transition = std::make_shared<Transition>();
    if (!work.IsComplete()) {
        m_transition = transition;
    }
    co_await work;
}

// The parameters are taken by value because the coroutine goes on after its caller's arguments are
// gone.
Task<> FlowManager::ChangeScreen(std::string screenName, ViewParams viewEnterParams) {
    UIScreenDefinition* screen = m_flowDefinitions->FindScreen(screenName);
    if (!screen) {
        Log::Error(LogID::FLOW, "FlowManager::ChangeScreen couldn't find screen in FlowDefinitions: {0}", screenName);
    } else if (screen != CurrentScreenDefinition()) {
        co_await ChangeScreen(screen, false, viewEnterParams);
    }
}

Task<> FlowManager::ChangeScreen(UIScreenDefinition* newScreen, bool isPrevious, ViewParams viewEnterParams) {
    const UIScreenDefinition* previous = CurrentScreenDefinition();
    // Kept so that going back to this screen or reloading it can enter it with the same
    // parameters.
    newScreen->ViewEnterParams = viewEnterParams;
    OnChangeScreenStart.Raise(previous, newScreen);
    // No focus is given back, since the screen underneath is about to be left.
    CloseAllPopups(true);
    OnChangeScreenPopupsClosed.Raise(previous, newScreen);

    // With no screen before it there is no phase to leave, so the first screen takes the ordinary
    // path below.
    if (previous && previous->Phase != newScreen->Phase) {
        co_await ChangePhase(newScreen->Phase, newScreen->ViewName, viewEnterParams);
        co_return;
    }

    co_await EnsureSceneIsLoaded(newScreen);
    const Handle<UIScreen> screen = ScreenOfScene(newScreen->SceneName);
    if (!screen) {
        co_return;
    }
    // Going back keeps the old link. After A to B and back to A, linking A to B would make the
    // back key swing between the two.
    if (!isPrevious) {
        newScreen->PreviousUIScreen = CurrentScreenDefinition();
    }
    co_await SwapScreens(screen, viewEnterParams);
    LoadViews(newScreen->ViewsToLoadOnEnter);
    OnChangeScreenEnd.Raise(previous, newScreen);

    // The work stays unfinished until the frame ends, which keeps a transition begun by a trigger
    // marked after the new screen is entered.
    co_await WaitEndOfFrame();
    m_transition.reset();
}

Task<> FlowManager::SwapScreens(Handle<UIScreen> screen, ViewParams viewEnterParams) {
    const Handle<UIScreen> previous = m_currentScreen;
    if (previous) co_await previous->PreExitCoroutine();
    // Going back is never refused, so another change may have unloaded either screen during a wait.
    if (previous) previous->OnViewExit();
    if (!screen) co_return;

    // The old screen stays visible while the new one prepares.
    m_currentScreen = screen;
    co_await screen->OnViewPreEnterRoutine(viewEnterParams);
    if (!screen) co_return;

    // Checked again because the old screen may have been unloaded while the new one prepared.
    if (previous) {
        previous->Object().SetActive(previous->ViewDefinition()->AlwaysEnabled);
        OnChangeScenePreviousScreenDisabled.Raise(previous, screen);
        // Both can be the same screen if another change made it current in the meantime, and
        // unloading it would remove the one being entered.
        if (previous->ViewDefinition()->UnloadOnExit && previous != screen) {
            UnloadScreen(previous);
        }
    }
    // Done after the old screen is hidden, so a screen that is both old and new ends up active.
    screen->Object().SetActive(true);
    OnViewEnter(previous, screen, viewEnterParams);
}

void FlowManager::ReturnToPreviousScreen() {
    if (UIScreenDefinition* previous = m_currentScreen ? CurrentScreenDefinition()->PreviousUIScreen : nullptr) {
        // Started outside `RunTransition`, so a transition in progress does not stop it and it
        // does not mark one itself.
        ChangeScreen(previous, true, previous->ViewEnterParams);
    }
}

Task<> FlowManager::ReloadCurrentScreen() {
    if (IsTransitioning()) {
        Log::Warning(LogID::FLOW, "ReloadCurrentScreen ignored because transition already in progress");
        co_return;
    }
    co_await RunTransition(ReloadCurrentScreenInternal());
}

Task<> FlowManager::ReloadCurrentScreenInternal() {
    // Fetched before the unload, because it is reached through the current screen's object.
    UIScreenDefinition* definition = CurrentScreenDefinition();
    if (!definition) {
        throw std::logic_error("There is no current screen to reload");
    }
    const ViewParams viewEnterParams = definition->ViewEnterParams;
    co_await UnloadScreen(m_currentScreen);
    co_await NextFrame();
    co_await EnsureSceneIsLoaded(definition);

    m_currentScreen = ScreenOfScene(definition->SceneName);
    m_currentScreen->Object().SetActive(true);
    // The previous view is null because the old copy of the screen is already unloaded.
    OnViewEnter(nullptr, m_currentScreen, viewEnterParams);
    LoadViews(definition->ViewsToLoadOnEnter);
    OnChangeScreenEnd.Raise(nullptr, definition);
}

Task<> FlowManager::LaunchPopup(UIPopupDefinition* newPopupDef, ViewParams viewEnterParams) {
    if (newPopupDef->SceneName.empty()) {
        Log::Error(LogID::FLOW, "Trying to change to a popup definition with no scene: {0}", newPopupDef->ViewName);
        co_return;
    }
    // Only the top is compared. A popup open further down may be launched again and is then in the
    // stack twice.
    if (const auto top = GetTopMostPopup(); top && top->ViewDefinition() == newPopupDef) {
        co_return;
    }

    OnLaunchPopupStart.Raise(newPopupDef);
    co_await LoadPopup(newPopupDef);
    const Handle<UIPopup> popup = PopupOfScene(newPopupDef->SceneName);
    if (!popup) {
        Log::Error(LogID::FLOW, "Failed to find or load scene: {0} for popup definition: {1}", newPopupDef->SceneName,
                   newPopupDef->ViewName);
        co_return;
    }

    // An exit that came after the new entry would undo it.
    if (ListUtils::FastErase(m_leavingPopups, popup)) popup->OnViewExit();

    // Read before the push, after which the current view would be the new popup itself.
    const Handle<UIView> previous = CurrentView();
    // A popup is active while it prepares, whereas `SwapScreens` activates a screen only
    // afterwards.
    popup->Object().SetActive(true);
    m_activePopupStack.push_back(popup);
    if (previous) {
        previous->OnPopupLaunchedOver(popup);
    }
    co_await popup->OnViewPreEnterRoutine(viewEnterParams);
    // Closed while it prepared, it has had its exit, and nothing would undo an entry now.
    if (!popup || !ListUtils::ContainsValue(m_activePopupStack, popup)) co_return;
    OnViewEnter(previous, popup, viewEnterParams);
    LoadViews(newPopupDef->ViewsToLoadOnEnter);
    OnLaunchPopupEnd.Raise(popup);

    co_await WaitEndOfFrame();
    m_transition.reset();
}

void FlowManager::ClosePopup() {
    ClosePopupInternal(false, true);
}

void FlowManager::ClosePopup(const Handle<UIPopup>& popup) {
    DropUnloadedPopups();
    // Searched from the top, so of a popup that is open twice the upper entry closes.
    const auto found = std::find(m_activePopupStack.rbegin(), m_activePopupStack.rend(), popup);
    if (!popup || found == m_activePopupStack.rend()) {
        Log::Warning(LogID::FLOW, "View {0} asked to close, but it is not open", popup ? popup->ViewName() : "");
        return;
    }
    if (found == m_activePopupStack.rbegin()) return ClosePopup();
    // A reverse iterator's `base()` is one place further on. In [A, B, C] with B found,
    // `found.base()` is C and `std::next(found).base()` is B.
    m_activePopupStack.erase(std::next(found).base());
    ClosePopupUnderTop(popup);
}

Task<> FlowManager::ClosePopupUnderTop(Handle<UIPopup> popup) {
    // The popups above it stay as they are, and so does the focus.
    m_leavingPopups.push_back(popup);
    co_await popup->PreExitCoroutine();
    // A missing entry means that `LaunchPopup` took the popup back and has already run its exit.
    if (!ListUtils::FastErase(m_leavingPopups, popup)) co_return;
    if (popup) FinishClosing(popup);
}

void FlowManager::CloseAllPopups(bool suppressFocusRegained) {
    DropUnloadedPopups();
    if (m_activePopupStack.empty()) {
        return;
    }
    // Without the exit coroutine each call finishes before it returns. Three popups close with
    // three exits but a single return of focus.
    while (!m_activePopupStack.empty()) {
        ClosePopupInternal(true, false);
    }
    if (!suppressFocusRegained) {
        RegainFocus();
    }
}

Task<> FlowManager::ClosePopupInternal(bool suppressFocusRegainedEvent, bool runExitCoroutine) {
    DropUnloadedPopups();
    if (m_activePopupStack.empty()) {
        co_return;
    }
    const Handle<UIPopup> popup = m_activePopupStack.back();
    // Popped before the wait, so a second back press meanwhile acts on the view below instead of
    // closing this one twice.
    m_activePopupStack.pop_back();

    if (popup && runExitCoroutine) {
        m_leavingPopups.push_back(popup);
        co_await popup->PreExitCoroutine();
        const bool wasLaunchedAgain = !ListUtils::FastErase(m_leavingPopups, popup);
        if (wasLaunchedAgain) co_return;
    }
    if (popup) FinishClosing(popup);
    // Focus returns after the popup has had its exit, and also when the popup was unloaded during
    // the wait.
    if (!suppressFocusRegainedEvent) RegainFocus();
}

void FlowManager::FinishClosing(const Handle<UIPopup>& popup) {
    Log::Info(LogID::FLOW, "View {0} closed", popup->ViewName());
    popup->OnViewExit();
    // It may be open further down as well.
    if (ListUtils::ContainsValue(m_activePopupStack, popup)) return;

    popup->Object().SetActive(popup->ViewDefinition()->AlwaysEnabled);
    if (popup->ViewDefinition()->UnloadOnExit) UnloadPopup(popup);
}

void FlowManager::RegainFocus() {
    if (const Handle<UIView> view = CurrentView()) {
        // Taken first, as the hook may cause the view to be unloaded.
        const std::string name = view->ViewName();
        view->OnFocusRegained();
        OnFocusRegainedEvent.Raise(name);
    }
}

void FlowManager::OnViewEnter(const Handle<UIView>& previousView, const Handle<UIView>& newView,
                              const ViewParams& viewEnterParams) {
    Log::Info(LogID::FLOW, "View {0} entered", newView->ViewName());
    newView->OnViewEnter(viewEnterParams);
    OnViewEnterEvent.Raise(previousView, newView);
}

void FlowManager::EnableLoadingScreen(bool show) {
    if (!m_loadingScreen) {
        Log::Error(LogID::FLOW,
                   "Trying to enable/disable null loading screen. Either it hasn't been loaded yet or it was "
                   "unloaded. It should be set to NeverUnload in FlowDefinitions.");
        return;
    }
    // Only a visible loading screen gets an exit, so hiding it twice does not run the hook twice.
    if (!show && m_loadingScreen->Object().IsActiveSelf()) {
        m_loadingScreen->OnViewExit();
    }
    m_loadingScreen->Object().SetActive(show);
    if (show) {
        // The loading screen is entered like a view but never becomes `m_currentScreen`, so
        // `CurrentView` does not return it.
        OnViewEnter(m_currentScreen, m_loadingScreen, nullptr);
    }
}

void FlowManager::OnBackButtonHit() {
    // A subscriber takes over the back key entirely, even when there is no current screen.
    if (OnBackButtonPressedOverride.HasSubscribers()) {
        return OnBackButtonPressedOverride.Raise();
    }
    // With a screen present `CurrentView` cannot be null, which the switch relies on.
    if (!m_currentScreen) {
        return;
    }

    const Handle<UIView> view = CurrentView();
    switch (view->ViewDefinition()->BackButtonBehaviour) {
        case BackBehaviour::BackOrClose: return GetTopMostPopup() ? ClosePopup() : ReturnToPreviousScreen();
        case BackBehaviour::ExitApp: return ShowExitGameUI();
        case BackBehaviour::Custom: return view->PerformCustomBackBehaviour();
        case BackBehaviour::None: return;
    }
}

bool FlowManager::IsTransitioning() const {
    return !m_transition.expired();
}

Handle<UIView> FlowManager::CurrentView() const {
    const Handle<UIPopup> popup = GetTopMostPopup();
    return popup ? Handle<UIView>(popup) : Handle<UIView>(m_currentScreen);
}

std::string FlowManager::CurrentPhase() const {
    // Taken from the screen alone; the phase in a popup's definition plays no part.
    const auto* screen = CurrentScreenDefinition();
    return screen ? screen->Phase : std::string();
}

std::string FlowManager::CurrentViewName() const {
    return NameOf(CurrentView());
}

const std::vector<Handle<UIPopup>>& FlowManager::PopupStack() const {
    DropUnloadedPopups();
    return m_activePopupStack;
}

void FlowManager::DropUnloadedPopups() const {
    // A handle becomes null when its popup is unloaded. The stack is cleared of these whenever it
    // is consulted, even from const methods, so its top is a live popup.
    std::erase_if(m_activePopupStack, [](const Handle<UIPopup>& popup) { return !popup; });
}

Handle<UIPopup> FlowManager::GetTopMostPopup() const {
    DropUnloadedPopups();
    return m_activePopupStack.empty() ? nullptr : m_activePopupStack.back();
}

std::string FlowManager::GetTopmostPopupName() const {
    return NameOf(GetTopMostPopup());
}

std::string FlowManager::GetViewUnderCurrent() const {
    DropUnloadedPopups();
    // With popups [A, B] this is A. With one popup it is the screen below, and with none the
    // screen itself.
    return m_activePopupStack.size() >= 2 ? NameOf(m_activePopupStack.end()[-2]) : NameOf(m_currentScreen);
}

UIScreenDefinition* FlowManager::CurrentScreenDefinition() const {
    // The cast relies on every screen being given a `UIScreenDefinition` as its view definition.
    return m_currentScreen ? static_cast<UIScreenDefinition*>(m_currentScreen->m_viewDefinition.get()) : nullptr;
}

}  // namespace Ombrel::FlatFlowManager
