/*
 * Ties a seat to its occupant, room, furniture and cameras. On creation the seat takes a name
 * built from its place in the scene; on the first frame it offers itself through
 * `SetupSpawnPoints`, unless a picker does so for it, and on destruction it leaves the manager.
 * The profile camera's point is found or made on demand, and the same lookup serves everything
 * that reads, moves or activates it.
 */
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/camera/CatPhotoCamPlayerInputSettings.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/RoomManager.h"

namespace {

constexpr const char* ProfileCameraName = "Cat Spawn Point Camera";
constexpr int ProfileCameraPriority = 100;

std::string NameOf(const SceneObject* object) {
    return object ? object->Name() : "";
}

}  // namespace

void CatSpawnPoint::Describe(Type<CatSpawnPoint>& type) {
    type.Optional("cameraPlayerInputSettings", &CatSpawnPoint::m_cameraPlayerInputSettings)
        .Optional("validIdleAnimations", &CatSpawnPoint::m_validIdleAnimations)
        .Optional("validIdleAnimationList", &CatSpawnPoint::m_validIdleAnimationList)
        .Optional("differentKittenAnims", &CatSpawnPoint::m_differentKittenAnims)
        .Optional("validKittenIdleAnimationList", &CatSpawnPoint::m_validKittenIdleAnimationList)
        .Optional("catProfileCameraPoint", &CatSpawnPoint::m_catProfileCameraPoint)
        .Optional("isPhotoSpot", &CatSpawnPoint::m_isPhotoSpot)
        .Optional("isHeroSpawn", &CatSpawnPoint::m_isHeroSpawn)
        .Optional("heroCameraPoint", &CatSpawnPoint::m_heroCameraPoint)
        .Optional("parentControlsThisSpawnPoint", &CatSpawnPoint::m_parentControlsThisSpawnPoint)
        .Optional("outlying", &CatSpawnPoint::m_outlying)
        .Optional("nufSpawnPoint", &CatSpawnPoint::m_nufSpawnPoint)
        .Optional("photoSpotWhiteList", &CatSpawnPoint::m_photoSpotWhiteList)
        .Optional("photoSpotBlackList", &CatSpawnPoint::m_photoSpotBlackList);
}

void CatSpawnPoint::OnCreate() {
    // The save knows a prop's seats by this name.
    const SceneObject* parent = Object().Parent();
    // A seat "Left" under "Sofa" under "Corner" becomes "Corner.Sofa.Left"; a missing ancestor
    // leaves its part empty but keeps the dot. Renaming any of the three in the scene changes the
    // key.
    Object().SetName(
        fmt::format("{0}.{1}.{2}", NameOf(parent ? parent->Parent() : nullptr), NameOf(parent), Object().Name()));
}

void CatSpawnPoint::OnFirstFrame() {
    if (!m_parentControlsThisSpawnPoint) SetupSpawnPoints();
}

void CatSpawnPoint::OnDestroy() {
    if (const auto& manager = GameContext::Instance()->CatSpawnManager) manager->RemoveSpawnPoint(this, false);
}

void CatSpawnPoint::DeactivateSpawn() {
    // The agent is told first, while the handle to it is still held.
    if (m_currentCatAgent) m_currentCatAgent->SetSpawnPoint(nullptr);
    m_currentCatAgent = nullptr;
}

Handle<VirtualCamera> CatSpawnPoint::HeroCamera() const {
    return m_heroCameraPoint ? m_heroCameraPoint->GetComponent<VirtualCamera>() : nullptr;
}

bool CatSpawnPoint::IsRoomForPointActive() const {
    // The search includes inactive objects, since a room that is switched off would otherwise not
    // be found and its seat would count as active. A seat outside any room does count as active.
    const auto room = GetComponentInParent<SanctuaryRoomScreen>(Inactive::Include);
    return !room || GameContext::Instance()->RoomManager->IsRoomActive(room);
}

Handle<SanctuaryPropSpace> CatSpawnPoint::PropSpace() const {
    return GetComponentInParent<SanctuaryPropSpace>(Inactive::Include);
}

std::optional<int> CatSpawnPoint::EquippedPropID() const {
    const auto space = PropSpace();
    if (!space || !space->PropData() || space->UsingPreviewObject()) return std::nullopt;
    return space->PropData()->PropID;
}

std::string CatSpawnPoint::ItemANXName() const {
    const auto prop = EquippedPropID();
    // An id that the item table does not know gives an empty name, just as an empty spot does.
    const auto item = prop ? BalancingData::InUse().Get<ItemBalancingData>().GetItemFromID(*prop) : nullptr;
    return item ? item->ANXName : "";
}

Handle<SceneObject> CatSpawnPoint::CatProfileCameraPoint() {
    if (!m_catProfileCameraPoint) m_catProfileCameraPoint = Object().Find(ProfileCameraName);
    // Failing a child of the expected name, the first child serves, whatever it is called, so
    // child order matters here. The result is kept; a point without children is searched again at
    // the next call.
    if (!m_catProfileCameraPoint && Object().ChildCount() > 0) m_catProfileCameraPoint = &Object().Child(0);
    return m_catProfileCameraPoint;
}

SceneObject& CatSpawnPoint::CreateProfileCameraTransform() {
    if (!CatProfileCameraPoint()) {
        m_catProfileCameraPoint = SceneObject::Create(ProfileCameraName, &Object());
        // Five units above the seat and seven behind it, in the seat's own space. The position
        // must be set before `LookAt`, which turns the camera from where it stands.
        m_catProfileCameraPoint->SetLocalPosition({0, 5, -7});
        m_catProfileCameraPoint->LookAt(Position());
    }
    return *m_catProfileCameraPoint;
}

void CatSpawnPoint::ActivateProfileCameraPoint(bool activeState, float fov) {
    // Switching off also makes the point and its camera if they are missing. From then on the seat
    // has a camera point, which is what a picker tests before offering it.
    SceneObject& point = CreateProfileCameraTransform();
    auto camera = point.GetComponent<VirtualCamera>();
    if (!camera) {
        camera = point.AddComponent<VirtualCamera>();
        // Only a camera added here gets this priority; one that is already there keeps its own.
        camera->SetPriority(ProfileCameraPriority);
    }
    camera->SetEnabled(activeState);
    // Switching off leaves the field of view alone, so a later activation with 0 reuses the last
    // one set.
    if (activeState && fov > 0) camera->SetFieldOfView(fov);
    if (const auto& screen = GameContext::Instance()->Sanctuary3DScreen)
        screen->EnableHeroCamPostProcessOverride(activeState);
}
