/*
 * Collects the tagged objects beneath this one and switches them as views come and go. An arriving
 * screen, popup or phase view hides them if it is listed. They return after a change from a listed
 * screen to an unlisted one, or when the rooms are refreshed under an unlisted view.
 */
#include "game/sanctuary/ambience/StairsManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

Resettable<bool> s_stairsEnabled;

// Walks depth first, starting with the object itself, and goes on below a tagged object, so nested
// ones are found too.
void FindStairs(SceneObject& object, std::vector<Handle<SceneObject>>& found) {
    if (object.Tag() == StairsManager::STAIRS_TAG) found.push_back(&object);
    for (const auto& child : object.Children()) FindStairs(*child, found);
}

}  // namespace

VELMORA_TYPE(StairsManager)

void StairsManager::Describe(Type<StairsManager>& type) {
    type.Optional("disabledScreens", &StairsManager::m_disabledScreens).Names("view");
}

bool StairsManager::StairsEnabled() {
    return *s_stairsEnabled;
}

void StairsManager::OnCreate() {
    GameContext::Instance()->RoomManager->OnRoomsRefreshed.Subscribe(this, &StairsManager::OnRoomsRefreshed);
    FlowManager& flow = *FlowManager::Instance();
    // Hiding happens as a change starts and showing once it has ended, so the stairs are not back
    // while a listed screen is still leaving.
    flow.OnChangeScreenStart.Subscribe(this, [this](const auto*, const auto* to) { HideFor(to->ViewName); });
    flow.OnChangeScreenEnd.Subscribe(this, &StairsManager::OnChangeScreenEnd);
    flow.OnPhaseChangeEnd.Subscribe(this, [this](const auto&, const std::string& viewName) { HideFor(viewName); });
    flow.OnLaunchPopupStart.Subscribe(this, [this](const auto* popup) { HideFor(popup->ViewName); });
    SanctuaryPropSpace::OnPropSwapped().Subscribe(this, &StairsManager::OnPropSwap);
}

void StairsManager::OnRoomsRefreshed() {
    Collect();
    // The first refresh may come before any view has been entered.
    if (!IsListed(FlowManager::Instance()->CurrentViewName())) SetStairsEnabled(true);
}

void StairsManager::OnChangeScreenEnd(const ScreenDefinition* from, const ScreenDefinition* to) {
    // With no screen before, `from` is null and nothing is switched on here.
    if (from && IsListed(from->ViewName) && !IsListed(to->ViewName)) SetStairsEnabled(true);
}

void StairsManager::OnPropSwap(int, int, int) {
    CoroutineManager::Instance()->StartRoutine(CollectLater());
}

Routine StairsManager::CollectLater() {
    co_await WaitFrames(2);
    // The routine runs on the CoroutineManager, so this component may be gone after the wait.
    if (!IsDestroyed()) Collect();
}

void StairsManager::Collect() {
    // Built anew, so that objects removed since the last search drop out and none is listed twice.
    m_objectsToDisable.clear();
    FindStairs(Object(), m_objectsToDisable);
    *s_stairsEnabled = false;
}

void StairsManager::HideFor(const std::string& viewName) {
    if (IsListed(viewName)) SetStairsEnabled(false);
}

bool StairsManager::IsListed(const std::string& viewName) const {
    return ListUtils::ContainsValue(m_disabledScreens, viewName);
}

void StairsManager::SetStairsEnabled(bool enabled) const {
    ListUtils::SetActive(m_objectsToDisable, enabled);
    *s_stairsEnabled = enabled;
}
