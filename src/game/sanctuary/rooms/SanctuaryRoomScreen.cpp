/*
 * Ties a room's lifetime to its entry with the `RoomManager` and turns its contents on or off. A
 * room joins the manager's registry when created and leaves it when destroyed. `Refresh` switches
 * the room's own objects first, then waits for its furniture to spawn or cleans up each of its
 * spots. The spawning asks the manager again and again whether the room is still current, so a
 * change of room can reach furniture that is still loading.
 */
#include "game/sanctuary/rooms/SanctuaryRoomScreen.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/effects/PostProcessVolume.h"
#include "game/app/GameContext.h"
#include "game/sanctuary/ambience/LightCrossfader.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/core/collections/ListUtils.h"

VELMORA_TYPE(SanctuaryRoom1)
VELMORA_TYPE(SanctuaryRoom2)
VELMORA_TYPE(SanctuaryRoom3)

void SanctuaryRoomScreen::Describe(Type<SanctuaryRoomScreen>& type) {
    type.Base<UIScreen>()
        .Optional("propSpaces", &SanctuaryRoomScreen::m_propSpaces)
        .Optional("lightCrossfaderManager", &SanctuaryRoomScreen::m_lightCrossfaderManager)
        .Required("sanctuaryDefaultVCam", &SanctuaryRoomScreen::m_sanctuaryDefaultVCam)
        .Required("propEditorVCam", &SanctuaryRoomScreen::m_propEditorVCam)
        .Required("propEditorIPadVCam", &SanctuaryRoomScreen::m_propEditorIPadVCam)
        .Required("propSelectVCam", &SanctuaryRoomScreen::m_propSelectVCam)
        .Required("nufCamera", &SanctuaryRoomScreen::m_nufCamera)
        .Required("minViewBounds", &SanctuaryRoomScreen::m_minViewBounds)
        .Required("maxViewBounds", &SanctuaryRoomScreen::m_maxViewBounds)
        .Optional("backgroundObjects", &SanctuaryRoomScreen::m_backgroundObjects)
        .Optional("postProcessFX", &SanctuaryRoomScreen::m_postProcessFX)
        .Optional("activeObjects", &SanctuaryRoomScreen::m_activeObjects);
}

void SanctuaryRoom1::Describe(Type<SanctuaryRoom1>& type) {
    type.Base<SanctuaryRoomScreen>()
        .Required("mainVirtualCamera", &SanctuaryRoom1::m_mainVirtualCamera)
        .Optional("catFlapAnim", &SanctuaryRoom1::m_catFlapAnim);
}

void SanctuaryRoomScreen::OnCreate() {
    UIScreen::OnCreate();
    // Used without a test, so the manager must exist before any room is created.
    GameContext::Instance()->RoomManager->RegisterRoom(this);
}

void SanctuaryRoomScreen::OnDestroy() {
    // Tested here, unlike in `OnCreate`, as the manager may already be gone when the room is torn
    // down.
    if (const auto& rooms = GameContext::Instance()->RoomManager) rooms->DeregisterRoom(this);
}

bool SanctuaryRoomScreen::IsUnlocked() const {
    return GameContext::Instance()->RoomManager->IsRoomUnlocked(RoomID());
}

Routine SanctuaryRoomScreen::Refresh(bool activeState) {
    ListUtils::SetActive(m_activeObjects, activeState);
    if (activeState) {
        co_await SpawnPropsForRoom();
        co_return;
    }
    for (const auto& space : m_propSpaces) {
        // The list comes from scene data and may hold empty handles, which are skipped.
        if (space) space->Cleanup();
    }
}

Routine SanctuaryRoomScreen::SpawnPropsForRoom() const {
    // The player may leave the room before all of its furniture has loaded.
    return SanctuaryPropSpawner::SpawnProps(m_propSpaces, [](const SanctuaryPropSpace& space) {
        // Looked up at each call and not captured beforehand, so the answer turns false once the
        // player has moved on.
        return GameContext::Instance()->RoomManager->IsRoomForSpaceActive(space);
    });
}
