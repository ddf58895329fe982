/*
 * Loads the three tutorial views through the flow manager and hides them while the settings popup
 * is open. A view counts as loaded once the flow manager can find its screen. Whether a view
 * stands aside is remembered only in its canvas group.
 */
#include "game/tutorial/TutorialViews.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

bool IsLoaded(const std::string& viewName) {
    const auto flow = FlowManager::Instance();
    return flow && flow->GetUIScreen(viewName);
}

}  // namespace

void TutorialViews::LoadAll() {
    const auto flow = FlowManager::Instance();
    if (!flow) return;
    for (const char* view : {InPersonConversation, FloatingConversation, Overlay}) {
        // Loading a scene that is loading already changes nothing.
        if (!IsLoaded(view)) flow->LoadView(view);
    }
}

// The name is taken by value because the coroutine still needs it after the caller's argument may
// be gone.
Routine TutorialViews::Ensure(std::string viewName) {
    if (IsLoaded(viewName)) co_return;
    FlowManager::Instance()->LoadView(viewName);
    co_await WaitUntil([viewName] { return IsLoaded(viewName); });
}

void TutorialViews::StandAsideForSettings() {
    const auto flow = FlowManager::Instance();
    if (!flow) return;
    const bool aside = std::ranges::any_of(
        flow->PopupStack(), [](const Handle<UIPopup>& popup) { return popup && popup->ViewName() == Settings; });
    for (const char* view : {InPersonConversation, FloatingConversation, Overlay}) {
        const auto screen = flow->GetUIScreen(view);
        if (!screen) continue;
        auto group = screen->GetComponent<CanvasGroup>();
        // A screen without a group has never been hidden here, so one is added only when it first
        // has to stand aside.
        if (!group && !aside) continue;
        if (!group) group = screen->Object().AddComponent<CanvasGroup>();
        // Blocking touches stands for being shown. With the popup open, a blocking group is hidden
        // once; on the next frame it no longer blocks and is left alone.
        if (group->BlocksRaycasts() != aside) continue;
        group->SetAlpha(aside ? 0.0f : 1.0f);
        group->SetBlocksRaycasts(!aside);
        group->SetInteractable(!aside);
    }
}
