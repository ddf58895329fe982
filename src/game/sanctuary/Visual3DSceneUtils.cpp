#include "game/sanctuary/Visual3DSceneUtils.h"

#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/progression/SagaMapScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"

namespace Visual3DSceneUtils {

void SetSanctuary3DSceneActiveState(bool activeState) {
    // TODO(sanctuary): switch the rooms and the cats' animators too.
    if (const auto& screen = GameContext::Instance()->Sanctuary3DScreen) screen->Object().SetActive(activeState);
}

void SetNursery3DSceneActiveState(bool activeState) {
    // TODO(breeding): switch the visitors' animators too.
    if (const auto& screen = GameContext::Instance()->Nursery3D) screen->Object().SetActive(activeState);
}

void SetSagaMapSceneActiveState(bool activeState) {
    // TODO(progression): pause the map's interface while it is off.
    if (const auto& screen = GameContext::Instance()->SagaMapScreen) screen->WorldCamera()->SetEnabled(activeState);
}

}  // namespace Visual3DSceneUtils
