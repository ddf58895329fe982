#pragma once

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "lib/ui/flow/FlowDefinitions.h"
#include "lib/ui/flow/UIView.h"

#include <map>
#include <string>
#include <vector>

class SceneOperation;

namespace Ombrel::FlatFlowManager {

/// Takes the player from view to view. One screen is current, and any number of popups are stacked over it; each lives
/// in a scene of its own, which is loaded when first needed and then kept, hidden. Features navigate by firing named
/// triggers, which the flow definitions turn into views. The one instance sits in the first scene.
///
/// A trigger fired during a transition is logged and dropped, not queued. Closing and going back are never refused, so
/// a caller that must not overlap a transition checks `IsTransitioning` itself.
class FlowManager : public Component {
public:
    static void Describe(Type<FlowManager>& type);

    static Handle<FlowManager> Instance();
    /// Raised when the instance has been created.
    static Event<>& OnInitialised();

    /// Replaces the baked definitions. Call it before the first frame.
    void SetFlowDefinitions(FlowDefinitions definitions);

    /// Opens the view that the trigger leads to from the top popup, else from the screen, else from anywhere.
    virtual void Trigger(const std::string& triggerName, const ViewParams& viewEnterParams = nullptr);
    /// Closes the top popup, after its exit routine.
    void ClosePopup();
    /// Closes this popup, after its exit routine, wherever it is on the stack; nothing when it is not open. Only a
    /// popup that was on top hands the focus on.
    void ClosePopup(const Handle<UIPopup>& popup);
    /// Closes every popup at once, without their exit routines.
    void CloseAllPopups(bool suppressFocusRegained = false);
    /// Enters the screen before this one again, with the parameters it last had.
    void ReturnToPreviousScreen();
    /// Replaces the current screen with a freshly loaded one. Popups stay open.
    Task<> ReloadCurrentScreen();
    void EnableLoadingScreen(bool show);
    virtual void OnBackButtonHit();

    bool IsTransitioning() const;
    Handle<UIScreen> CurrentScreen() const { return m_currentScreen; }
    /// The top popup, else the current screen.
    Handle<UIView> CurrentView() const;
    /// Empty when there is no current view.
    std::string CurrentViewName() const;
    /// The phase of the current screen; empty when there is none.
    std::string CurrentPhase() const;
    /// Bottom first.
    const std::vector<Handle<UIPopup>>& PopupStack() const;
    Handle<UIPopup> GetTopMostPopup() const;
    /// Empty when no popup is open.
    std::string GetTopmostPopupName() const;
    /// The popup under the top one, else the current screen; empty when there is neither.
    std::string GetViewUnderCurrent() const;

    /// A view that is loaded, whether or not it is showing.
    Handle<UIScreen> GetUIScreen(std::string_view screenName) const;
    Handle<UIPopup> GetUIPopup(std::string_view popupName) const;
    /// Starts loading a view, hidden, so that it opens without delay.
    void LoadView(std::string_view viewName);
    /// These unload a view's scene without calling any of its hooks, and leave the current screen and the popup stack
    /// as they are: an open popup is off the stack once its scene has gone. It is loaded again when it is next needed.
    Task<> UnloadScreen(Handle<UIScreen> screen);
    Task<> UnloadPopup(Handle<UIPopup> popup);

    /// While this has a subscriber, the back key raises it and does nothing else.
    Event<> OnBackButtonPressedOverride;
    /// The trigger's name, and whether it led anywhere.
    Event<std::string, bool> OnTrigger;
    /// The view before (perhaps none) and the view just entered.
    Event<Handle<UIView>, Handle<UIView>> OnViewEnterEvent;
    /// The name of the view that is on top again.
    Event<std::string> OnFocusRegainedEvent;

    /// The screen being left (perhaps none) and the one being entered.
    using ScreenChangeEvent = Event<const UIScreenDefinition*, const UIScreenDefinition*>;
    ScreenChangeEvent OnChangeScreenStart;
    ScreenChangeEvent OnChangeScreenPopupsClosed;
    ScreenChangeEvent OnChangeScreenEnd;
    Event<Handle<UIScreen>, Handle<UIScreen>> OnChangeScenePreviousScreenDisabled;
    Event<const UIPopupDefinition*> OnLaunchPopupStart;
    Event<Handle<UIPopup>> OnLaunchPopupEnd;

    /// The new phase, and the name of the screen that it opens on.
    using PhaseChangeEvent = Event<std::string, std::string>;
    PhaseChangeEvent OnPhaseChangeBegin;
    PhaseChangeEvent OnPhaseChangeScenesUnloaded;
    PhaseChangeEvent OnPhaseChangeEnd;
    Event<std::string> OnLoadingScenesForPhaseStart;
    Event<std::string> OnLoadingScenesForPhaseEnd;

    Event<std::string> OnSceneLoadStart;
    Event<std::string> OnSceneLoaded;
    Event<Handle<UIScreen>> OnScreenLoaded;
    Event<Handle<UIPopup>> OnPopupLoaded;
    /// A view's preloads have been started; they may still be running.
    Event<> OnViewsLoaded;
    Event<> OnAllScenesUnloaded;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    /// What the back key does on a view whose behaviour is `ExitApp`.
    virtual void ShowExitGameUI() {}

private:
    struct Transition {};

    // Navigation, in FlowManager.cpp.
    Task<> RunTransition(Task<> work);
    bool ProcessTrigger(const std::string& triggerName, const ViewParams& viewEnterParams);
    bool TryTriggers(const std::string& triggerName, const std::vector<UIViewTrigger>& triggers,
                     const ViewParams& viewEnterParams);
    Task<> ChangeScreen(std::string screenName, ViewParams viewEnterParams);
    Task<> ChangeScreen(UIScreenDefinition* newScreen, bool isPrevious, ViewParams viewEnterParams);
    Task<> SwapScreens(Handle<UIScreen> screen, ViewParams viewEnterParams);
    Task<> ReloadCurrentScreenInternal();
    Task<> LaunchPopup(UIPopupDefinition* newPopupDef, ViewParams viewEnterParams);
    Task<> ClosePopupInternal(bool suppressFocusRegainedEvent, bool runExitCoroutine);
    Task<> ClosePopupUnderTop(Handle<UIPopup> popup);
    void FinishClosing(const Handle<UIPopup>& popup);
    void OnViewEnter(const Handle<UIView>& previousView, const Handle<UIView>& newView,
                     const ViewParams& viewEnterParams);
    void RegainFocus();
    /// An unloaded popup counts as closed.
    void DropUnloadedPopups() const;
    UIScreenDefinition* CurrentScreenDefinition() const;

    // Which scenes are loaded, in FlowManagerScenes.cpp.
    void EnterFirstScreen();
    Task<> ChangePhase(std::string newPhase, std::string newScreenAfterChange, ViewParams viewEnterParams);
    Task<> LoadScenesForPhase(std::string phase);
    Task<> LoadLoadingScreen();
    Task<> EnsureSceneIsLoaded(UIScreenDefinition* newScreenDef);
    void LoadViews(const std::vector<std::string>& viewsToLoad);
    /// `atOnce`: behind the loading screen, where the scene may come in the frame that asks for it.
    Task<> LoadScreen(UIScreenDefinition* screenDefinition, bool atOnce = false);
    Task<> LoadPopup(UIPopupDefinition* popupDefinition, bool atOnce = false);
    Task<> LoadScene(std::string sceneName, bool atOnce = false);
    Task<> UnloadAllScenes();
    Task<> UnloadSceneOf(Handle<UIView> view);
    void Register(UIView& view, UIViewDefinition* definition) const;
    Handle<UIScreen> ScreenOfScene(std::string_view sceneName) const;
    Handle<UIPopup> PopupOfScene(std::string_view sceneName) const;

    bool m_setDontDestroyOnLoad = true;

    /// Shared with the views, which point into it.
    std::shared_ptr<FlowDefinitions> m_flowDefinitions;
    std::vector<Handle<UIScreen>> m_screens;
    std::vector<Handle<UIPopup>> m_popups;
    Handle<UIScreen> m_currentScreen;
    Handle<UIScreen> m_loadingScreen;
    /// A popup whose scene was unloaded while it was open leaves it when next the stack is read.
    mutable std::vector<Handle<UIPopup>> m_activePopupStack;
    /// Off the stack, but still in their exit routines.
    std::vector<Handle<UIPopup>> m_leavingPopups;
    using SceneLoad = std::pair<std::string, std::shared_ptr<SceneOperation>>;
    /// The loads in progress, in the order they began. A phase load forgets them.
    std::vector<SceneLoad> m_currentlyLoadingScenes;
    std::map<std::string, std::weak_ptr<SceneOperation>> m_sceneLoadsInFlight;
    std::map<std::string, std::shared_ptr<SceneOperation>> m_unloadingScenes;
    /// Stands for the transition in progress, for as long as that lasts.
    std::weak_ptr<Transition> m_transition;
};

}  // namespace Ombrel::FlatFlowManager

using Ombrel::FlatFlowManager::FlowManager;
