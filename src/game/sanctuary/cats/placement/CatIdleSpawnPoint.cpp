/*
 * Registers a seat of the room with the CatSpawnManager one frame after its setup is asked for.
 * The wait runs on the CoroutineManager and not on the seat itself.
 */
#include "game/sanctuary/cats/placement/CatIdleSpawnPoint.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"

VELMORA_TYPE(CatIdleSpawnPoint)

void CatIdleSpawnPoint::Describe(Type<CatIdleSpawnPoint>& type) {
    type.Base<CatSpawnPoint>()
        .Optional("catRotation", &CatIdleSpawnPoint::m_catRotation)
        .Optional("photoSpotIconPositionOverride", &CatIdleSpawnPoint::m_photoSpotIconPositionOverride)
        .Optional("floorSpawn", &CatIdleSpawnPoint::m_floorSpawn);
}

Vec3 CatIdleSpawnPoint::PhotoSpotIconPosition() const {
    return m_photoSpotIconPositionOverride ? m_photoSpotIconPositionOverride->Position() : Position();
}

void CatIdleSpawnPoint::SetupSpawnPoints() {
    // The room may be switched off before the frame is out.
    CoroutineManager::Instance()->StartRoutine(RegisterNextFrame());
}

Routine CatIdleSpawnPoint::RegisterNextFrame() {
    co_await NextFrame();
    const auto& manager = GameContext::Instance()->CatSpawnManager;
    // The seat may have been destroyed during the wait, and there may be no manager. A seat
    // without a profile camera point is left unregistered, so no cat is placed on it.
    if (!IsDestroyed() && manager && CatProfileCameraPoint()) manager->AddSpawnPoint(this);
}
