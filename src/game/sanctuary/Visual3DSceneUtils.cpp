/*
 * Applies one flag to the 3D screen's object, the room and the cats' animators.
 */
#include "game/sanctuary/Visual3DSceneUtils.h"

#include "engine/animation/Animator.h"
#include "game/app/GameContext.h"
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
        // Switching on leaves the animators of cats without a valid spawn point off; switching off
        // reaches every cat in the list.
        agent->GetAnimator()->SetEnabled(activeState && agent->HasValidSpawnPoint());
    }
}

}  // namespace Visual3DSceneUtils
