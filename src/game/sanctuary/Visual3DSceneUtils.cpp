#include "game/sanctuary/Visual3DSceneUtils.h"

#include "engine/animation/Animator.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/progression/SagaMapScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/rooms/RoomManager.h"

namespace Visual3DSceneUtils {

void SetSanctuary3DSceneActiveState(bool activeState) {
    const auto& screen = GameContext::Instance()->Sanctuary3DScreen;
    if (!screen) return;
    screen->Object().SetActive(activeState);
    GameContext::Instance()->RoomManager->SetRoomActiveState(activeState);
    for (const auto& agent : screen->SanctuaryCats()) {
        agent->GetAnimator()->SetEnabled(activeState && agent->HasValidSpawnPoint());
    }
}

void SetNursery3DSceneActiveState(bool activeState) {
    const auto& screen = GameContext::Instance()->Nursery3D;
    if (!screen) return;
    screen->Object().SetActive(activeState);
    const auto switchAnimator = [activeState](const Handle<CatAgent>& agent) {
        if (!agent) return;
        if (const auto& animator = agent->GetAnimator()) animator->SetEnabled(activeState);
    };
    for (const auto& visitor : screen->VisitorLocators()) switchAnimator(visitor);
    switchAnimator(screen->SpecialVisitorLocator());
}

void SetSagaMapSceneActiveState(bool activeState) {
    const auto& screen = GameContext::Instance()->SagaMapScreen;
    if (!screen) return;
    // Its markers would otherwise come and go as the camera stops drawing.
    screen->WorldCamera()->SetEnabled(activeState);
    screen->SetPauseUIRefreshing(!activeState);
}

}  // namespace Visual3DSceneUtils
