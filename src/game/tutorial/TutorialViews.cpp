#include "game/tutorial/TutorialViews.h"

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

Routine TutorialViews::Ensure(std::string viewName) {
    if (IsLoaded(viewName)) co_return;
    FlowManager::Instance()->LoadView(viewName);
    co_await WaitUntil([viewName] { return IsLoaded(viewName); });
}
