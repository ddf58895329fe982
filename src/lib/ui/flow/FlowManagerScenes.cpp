// The half of `FlowManager` that decides which views' scenes are loaded.

#include "engine/assets/Assets.h"
#include "engine/base/Console.h"
#include "engine/scene/Scenes.h"
#include "lib/ui/LogID.h"
#include "lib/ui/flow/FlowManager.h"

#include <algorithm>

namespace Ombrel::FlatFlowManager {
namespace {

// The member pointer picks what to match, so one search serves both view names and scene names.
// Null handles are passed over. A listed view must already have its definition, since that is
// dereferenced unchecked.
template <class View>
Handle<View> FindView(const std::vector<Handle<View>>& views, std::string UIViewDefinition::* field,
                      std::string_view value) {
    const auto found =
        std::ranges::find_if(views, [&](const auto& view) { return view && view->ViewDefinition()->*field == value; });
    return found != views.end() ? *found : nullptr;
}

// Looks at root objects only, so a view component deeper in the scene is not found. The first root
// that has one wins, and a scene that is not loaded gives null.
template <class View>
Handle<View> ViewOnRoots(const std::string& sceneName) {
    const Handle<Scene> scene = Scenes::Find(sceneName);
    for (const auto& root : scene ? scene->Roots() : std::vector<Handle<SceneObject>>()) {
        if (const auto view = root->GetComponent<View>()) {
            return view;
        }
    }
    return nullptr;
}

// The loading screen is in `m_screens` like any other, so its own `NeverUnload` decides whether it
// outlasts a phase change.
bool IsUnloadedWithItsPhase(const Handle<UIView>& view) {
    return view && !view->ViewDefinition()->NeverUnload;
}

}  // namespace

void FlowManager::SetFlowDefinitions(FlowDefinitions definitions) {
    // Views registered earlier keep the old set alive through their own pointers. Coroutines here
    // hold plain pointers and references into the current set across awaits, which is why it must
    // not be swapped once loading has begun.
    m_flowDefinitions = std::make_shared<FlowDefinitions>(std::move(definitions));
}

void FlowManager::OnFirstFrame() {
    if (!m_flowDefinitions) {
        SetFlowDefinitions(FlowDefinitions::Load());
    }
    if (m_setDontDestroyOnLoad) {
        // The first scene becomes an ordinary registered screen and may be unloaded with its
        // phase, which would otherwise take this object with it.
        Object().KeepAcrossScenes();
    }
    EnterFirstScreen();
}

// Matches the scene the game was started in to a screen definition. That scene is already loaded,
// so `LoadScene` returns early for it and `LoadScreen` only finds and registers its view.
void FlowManager::EnterFirstScreen() {
    const std::string& sceneName = Scenes::Active().Name();
    const auto& screens = m_flowDefinitions->Screens;
    if (sceneName == m_flowDefinitions->LoadingScreenDefinition.SceneName) {
        Log::Error(LogID::FLOW, "Booting into Loading Screen is not supported");
    } else if (const auto first = std::ranges::find(screens, sceneName, &UIViewDefinition::SceneName);
               first != screens.end()) {
        // Not awaited: the phase change carries on over later frames, after this method has
        // returned.
        ChangePhase(first->Phase, first->ViewName, nullptr);
    } else {
        Log::Error(
            LogID::FLOW,
            "Scene launched that isn't in FlowManager.m_flowDefinitions, but FlowManager has still been created");
    }
}

// The strings are taken by value because the coroutine outlives the caller's statement. On the
// first change no loading screen exists yet, so it is shown only from the second change on,
// provided it was loaded.
Task<> FlowManager::ChangePhase(std::string newPhase, std::string newScreenAfterChange, ViewParams viewEnterParams) {
    OnPhaseChangeBegin.Raise(newPhase, newScreenAfterChange);
    if (m_loadingScreen) {
        EnableLoadingScreen(true);
    }
    // Cleared before the unloading starts, so that nobody is handed a current screen whose scene
    // is on its way out.
    m_currentScreen = nullptr;

    // Frames pass between the steps so that what the old views let go of is gone before the new ones load.
    co_await UnloadAllScenes();
    co_await NextFrame();
    Assets::UnloadUnused();
    co_await NextFrame();
    OnPhaseChangeScenesUnloaded.Raise(newPhase, newScreenAfterChange);
    co_await NextFrame();

    // Going back must not lead into the phase just left, so the history is wiped in every
    // definition, whatever its phase.
    for (UIScreenDefinition& screen : m_flowDefinitions->Screens) {
        screen.PreviousUIScreen = nullptr;
    }
    co_await LoadScenesForPhase(newPhase);
    co_await ChangeScreen(newScreenAfterChange, viewEnterParams);
    // The new screen has ended its own change, but the loading screen still covers it.
    const auto hiding = std::make_shared<Transition>();
    // `m_transition` is weak and `hiding` lives until this coroutine ends, so the handlers of
    // `OnPhaseChangeEnd` still run inside the transition, and a trigger they fire is dropped.
    m_transition = hiding;
    co_await NextFrame();
    EnableLoadingScreen(false);
    // Without a current screen the end event is not raised, though the loading screen has been
    // hidden. The phase reported is that of the screen actually reached.
    if (m_currentScreen) {
        OnPhaseChangeEnd.Raise(CurrentScreenDefinition()->Phase, newScreenAfterChange);
    }
}

// The loads run one after another, the loading screen first. A view kept from the previous phase
// is found loaded and registered, and is left as it is.
Task<> FlowManager::LoadScenesForPhase(std::string phase) {
    OnLoadingScenesForPhaseStart.Raise(phase);
    // A preload that the old phase started still finishes, but no longer reports its scene loaded.
    m_currentlyLoadingScenes.clear();
    co_await LoadLoadingScreen();
    for (UIScreenDefinition& screen : m_flowDefinitions->Screens) {
        if (screen.Phase == phase && screen.LoadOnPhaseChange) {
            co_await LoadScreen(&screen, true);
        }
    }
    for (UIPopupDefinition& popup : m_flowDefinitions->Popups) {
        if (popup.Phase == phase && popup.LoadOnPhaseChange) {
            co_await LoadPopup(&popup, true);
        }
    }
    OnLoadingScenesForPhaseEnd.Raise(phase);
}

// Each failure is logged and leaves `m_loadingScreen` null, so the next phase load tries again.
Task<> FlowManager::LoadLoadingScreen() {
    UIScreenDefinition& definition = m_flowDefinitions->LoadingScreenDefinition;
    if (m_loadingScreen) {
        co_return;
    }
    if (definition.ViewName.empty()) {
        Log::Error(LogID::FLOW, "Loading Screen Definition in FlowDefinitions needs a ViewName");
    } else if (definition.SceneName.empty()) {
        Log::Error(LogID::FLOW, "Loading Screen Definition in FlowDefinitions needs a Scene");
    } else if (!Scenes::Exists(definition.SceneName)) {
        Log::Error(LogID::FLOW,
                   "Loading screen scene hasn't been added to build settings and thus can't be loaded: {0}",
                   definition.SceneName);
    } else {
        co_await LoadScreen(&definition, true);
        m_loadingScreen = GetUIScreen(definition.ViewName);
        if (!m_loadingScreen) {
            Log::Error(LogID::FLOW,
                       "Couldn't find LoadingScreen. Check your Loading scene has a UIScreen on a root object.");
        }
    }
}

Task<> FlowManager::EnsureSceneIsLoaded(UIScreenDefinition* newScreenDef) {
    if (newScreenDef->SceneName.empty()) {
        Log::Error(LogID::FLOW, "Screen definition missing a scene: {0}", newScreenDef->ViewName);
        co_return;
    }
    co_await LoadScreen(newScreenDef);
    // `LoadScreen` returns no result, so success is judged by whether a view is now registered for
    // the scene.
    if (!ScreenOfScene(newScreenDef->SceneName)) {
        Log::Error(LogID::FLOW, "Failed to find or load scene: {0} for screen definition: {1}", newScreenDef->SceneName,
                   newScreenDef->ViewName);
    }
}

void FlowManager::LoadViews(const std::vector<std::string>& viewsToLoad) {
    if (viewsToLoad.empty()) {
        return;
    }
    for (const std::string& viewName : viewsToLoad) {
        LoadView(viewName);
    }
    OnViewsLoaded.Raise();
}

// Screens are searched before popups, and a name that is neither does nothing. The load is started
// without being awaited, so several views can load side by side.
void FlowManager::LoadView(std::string_view viewName) {
    if (UIScreenDefinition* screen = m_flowDefinitions->FindScreen(viewName)) {
        LoadScreen(screen);
    } else if (UIPopupDefinition* popup = m_flowDefinitions->FindPopup(viewName)) {
        LoadPopup(popup);
    }
}

Task<> FlowManager::LoadScreen(UIScreenDefinition* screenDefinition, bool atOnce) {
    const std::string& sceneName = screenDefinition->SceneName;
    co_await LoadScene(sceneName, atOnce);
    // Checked after the await because two callers may have waited for the same load. The first to
    // resume registers the view, and the second stops here instead of listing it twice.
    if (ScreenOfScene(sceneName)) {
        co_return;
    }
    if (const auto screen = ViewOnRoots<UIScreen>(sceneName)) {
        m_screens.push_back(screen);
        // No await may come between listing and registering, because searches read the definition
        // of every listed view. The event follows, so its handlers can use the view's name.
        Register(*screen, screenDefinition);
        OnScreenLoaded.Raise(screen);
    } else {
        Console::Error("No UIScreen component found on root objects in scene: " + sceneName);
    }
}

Task<> FlowManager::LoadPopup(UIPopupDefinition* popupDefinition, bool atOnce) {
    const std::string& sceneName = popupDefinition->SceneName;
    co_await LoadScene(sceneName, atOnce);
    // As in `LoadScreen`, this keeps a shared load from listing the popup twice.
    if (PopupOfScene(sceneName)) {
        co_return;
    }
    if (const auto popup = ViewOnRoots<UIPopup>(sceneName)) {
        m_popups.push_back(popup);
        Register(*popup, popupDefinition);
        OnPopupLoaded.Raise(popup);
    } else {
        Console::Error("Couldn't find UIPopup script on any root node in scene: " + sceneName);
    }
}

void FlowManager::Register(UIView& view, UIViewDefinition* definition) const {
    // This pointer aims at one definition but shares ownership of the whole set, so `definition`
    // must belong to `m_flowDefinitions`.
    view.m_viewDefinition = std::shared_ptr<UIViewDefinition>(m_flowDefinitions, definition);
    view.Object().SetActive(definition->AlwaysEnabled);
}

Task<> FlowManager::LoadScene(std::string sceneName, bool atOnce) {
    // A view that is opened again as soon as it closed must not be given the scene that is about to go.
    co_await m_unloadingScenes[sceneName];
    if (Scenes::Find(sceneName)) {
        co_return;
    }
    if (!Scenes::Exists(sceneName)) {
        Console::Error("Scene in UIViewDefinitions hasn't been added to build settings and thus can't be loaded: " +
                       sceneName);
        co_return;
    }

    // Whoever asks while it loads shares the one load, also one whose record a phase load has cleared, so that a
    // scene is never loaded twice.
    const auto record = std::ranges::find(m_currentlyLoadingScenes, sceneName, &SceneLoad::first);
    std::shared_ptr<SceneOperation> operation = record != m_currentlyLoadingScenes.end() ? record->second : nullptr;
    if (!operation) {
        operation = m_sceneLoadsInFlight[sceneName].lock();
        // A finished operation is not reused, since its scene may have been unloaded again in the
        // meantime. `atOnce` counts only for whoever starts the load; a later caller joins it at
        // the pace it was given.
        if (!operation || operation->IsComplete()) operation = Scenes::LoadAsync(sceneName, atOnce);
        m_sceneLoadsInFlight[sceneName] = operation;
        m_currentlyLoadingScenes.emplace_back(sceneName, operation);
        OnSceneLoadStart.Raise(sceneName);
    }
    co_await operation;
    // The first waiter to resume removes the record and raises the event, and the others find no
    // record. With two callers for one scene, `OnSceneLoadStart` and `OnSceneLoaded` are thus
    // raised once each.
    if (const auto done = std::ranges::find(m_currentlyLoadingScenes, sceneName, &SceneLoad::first);
        done != m_currentlyLoadingScenes.end()) {
        m_currentlyLoadingScenes.erase(done);
        OnSceneLoaded.Raise(sceneName);
    }
}

Task<> FlowManager::UnloadAllScenes() {
    // Walks a copy, latest loaded first, because `UnloadPopup` erases from `m_popups` and would
    // invalidate iterators into it.
    for (const auto& popup : std::vector(m_popups.rbegin(), m_popups.rend())) {
        if (IsUnloadedWithItsPhase(popup)) {
            co_await UnloadPopup(popup);
        }
    }
    for (const auto& screen : std::vector(m_screens.rbegin(), m_screens.rend())) {
        if (IsUnloadedWithItsPhase(screen)) {
            co_await UnloadScreen(screen);
        }
    }
    OnAllScenesUnloaded.Raise();
}

Task<> FlowManager::UnloadScreen(Handle<UIScreen> screen) {
    // Off the list before the await, so searches stop finding it at once and a second call for the
    // same screen does nothing.
    if (std::erase(m_screens, screen) > 0) co_await UnloadSceneOf(screen);
}

Task<> FlowManager::UnloadPopup(Handle<UIPopup> popup) {
    if (std::erase(m_popups, popup) > 0) co_await UnloadSceneOf(popup);
}

Task<> FlowManager::UnloadSceneOf(Handle<UIView> view) {
    if (!view) co_return;
    // Copied, because the view goes away with its scene while this waits.
    const std::string sceneName = view->ViewDefinition()->SceneName;
    // The operation is stored before it is awaited, so that a `LoadScene` for the same scene can
    // wait for it.
    co_await (m_unloadingScenes[sceneName] = Scenes::UnloadAsync(Scenes::Find(sceneName)));
}

Handle<UIScreen> FlowManager::GetUIScreen(std::string_view screenName) const {
    return FindView(m_screens, &UIViewDefinition::ViewName, screenName);
}

Handle<UIPopup> FlowManager::GetUIPopup(std::string_view popupName) const {
    return FindView(m_popups, &UIViewDefinition::ViewName, popupName);
}

// Loading asks by scene rather than by view name, since the scene is what was just loaded.
Handle<UIScreen> FlowManager::ScreenOfScene(std::string_view sceneName) const {
    return FindView(m_screens, &UIViewDefinition::SceneName, sceneName);
}

Handle<UIPopup> FlowManager::PopupOfScene(std::string_view sceneName) const {
    return FindView(m_popups, &UIViewDefinition::SceneName, sceneName);
}

}  // namespace Ombrel::FlatFlowManager
