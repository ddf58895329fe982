/*
 * Holds the camera set-up of the photo spots and a registry that finds it by ID. A NodeCamera
 * loads its asset into working data, which the frame queries and pivot edits use until SaveData
 * writes it back. The queries borrow a camera, move it to the spot's start view, test what it sees
 * and put it back. A NodeCameraManager registers its cameras on the first frame and removes them
 * when destroyed. GetCamera also makes the spot it finds current, and the current node and
 * planning cameras are both derived from that ID.
 */
#include "game/photo/studio/camera/NodeCamera.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/balancing/presentation/PropIconDatabase.h"
#include "game/photo/studio/camera/PhotoCaptureCameraController.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/camera/CatPhotoCamPlayerInputSettings.h"
#include "game/sanctuary/cats/placement/CatIdleSpawnPoint.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"

VELMORA_TYPE(NodeCamera)
VELMORA_TYPE(PlanningCamera)
VELMORA_TYPE(NodeCameraManager)

namespace {

struct Registry {
    // An ID and not a handle, so it can outlast its camera; once the entry is gone,
    // GetCurrentCamera returns null.
    std::string currentID;
    // The transparent comparison lets GetCamera search with a string_view without building a
    // string.
    std::map<std::string, Handle<NodeCamera>, std::less<>> nodeCameras;
    std::map<std::string, Handle<PlanningCamera>, std::less<>> planningCameras;
};

Resettable<Registry> s_registry;

Handle<Camera> SanctuaryCamera() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    return sanctuary ? sanctuary->GetCamera() : nullptr;
}

}  // namespace

// The spot's set-up.

void NodeCamera::Describe(Type<NodeCamera>& type) {
    type.Required("fixedCameraData", &NodeCamera::m_fixedCameraData)
        .Required("playerInputSettings", &NodeCamera::m_playerInputSettings)
        .Optional("cameraMode", &NodeCamera::m_cameraMode)
        .Optional("swipeStrength", &NodeCamera::m_swipeStrength)
        .Optional("manager", &NodeCamera::m_manager);
}

const std::string& NodeCamera::NodeCameraID() const {
    // A lasting empty string, so the returned reference stays valid when there is no asset.
    static const std::string none;
    return m_fixedCameraData ? m_fixedCameraData->MyData.NodeCameraID : none;
}

const std::string& NodeCamera::PlanningCameraID() const {
    static const std::string none;
    return m_fixedCameraData ? m_fixedCameraData->MyData.PlanningCameraID : none;
}

// Replaces the working data and the object's placement with the asset's, so edits not yet saved
// are lost. Both setters below end here, which means that attaching a controller also resets the
// edits.
void NodeCamera::LoadFromData() {
    if (!m_fixedCameraData) return;
    const FixedSpotData& data = m_fixedCameraData->MyData;
    Object().SetPosition(data.CameraPosition);
    Object().SetRotation(data.CameraRotation);
    Object().SetName("Node Camera: " + data.NodeCameraID);
    m_workingData.SaveAll(data);
}

void NodeCamera::SetController(Handle<PhotoCaptureCameraController> controller) {
    m_controller = std::move(controller);
    LoadFromData();
}

void NodeCamera::SetFixedCameraData(std::shared_ptr<FixedCameraSpotDataHolder> asset) {
    m_fixedCameraData = std::move(asset);
    LoadFromData();
}

bool NodeCamera::ItemInFrame(Vec3 worldPosition, const Camera& camera) {
    const Vec3 seen = camera.WorldToViewportPoint(worldPosition);
    // Viewport coordinates run from 0 to 1 across the picture, and points exactly on the edge are
    // out. The depth test is needed because a point behind the camera can still project inside
    // that range: (0.5, 0.5, -2) is rejected by z alone.
    return seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1 && seen.z > 0;
}

// Runs collect while the camera stands at the spot's start view. Without a camera collect is not
// called, so the queries return an empty list. The pose and field of view are restored as soon as
// it returns, so collect must do its tests at once and not keep the camera for later.
template <class Collect>
void NodeCamera::FromStartView(Handle<Camera> camera, Collect collect) const {
    if (!camera) camera = SanctuaryCamera();
    if (!camera) return;
    SceneObject& view = camera->Object();
    const Vec3 position = view.Position();
    const Quat rotation = view.Rotation();
    const float fieldOfView = camera->FieldOfView();
    // The view comes from the working data, so unsaved edits count, while moving this object alone
    // has no effect until the data is refreshed or saved.
    view.SetPosition(m_workingData.CameraPosition);
    view.SetRotation(m_workingData.CameraRotation);
    camera->SetFieldOfView(m_workingData.FOV);
    collect(*camera);
    view.SetPosition(position);
    view.SetRotation(rotation);
    camera->SetFieldOfView(fieldOfView);
}

std::vector<Handle<CatIdleSpawnPoint>> NodeCamera::GetSpawnsInFrame(Handle<Camera> camera) const {
    std::vector<Handle<CatIdleSpawnPoint>> inFrame;
    const auto& cats = GameContext::Instance()->CatSpawnManager;
    if (!cats) return inFrame;
    FromStartView(std::move(camera), [&](const Camera& view) {
        for (const auto& point : cats->SpawnPoints()) {
            const auto seat = point.As<CatIdleSpawnPoint>();
            // Spawn points of another kind fail the cast and are left out.
            if (seat && ItemInFrame(seat->Position(), view)) inFrame.push_back(seat);
        }
    });
    for (const SerializedCube& box : m_workingData.ExclusionRects) {
        // Runs backwards so that erasing shifts only seats already tested. With three seats i
        // takes the values 2, 1 and 0, and with none the body is skipped. A seat leaves the list
        // at the first box that contains it.
        for (size_t i = inFrame.size(); i-- > 0;) {
            if (box.PointInCube(inFrame[i]->Position())) inFrame.erase(inFrame.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    return inFrame;
}

std::vector<Handle<SanctuaryPropSpace>> NodeCamera::GetPropSpacesInFrame(Handle<Camera> camera) const {
    std::vector<Handle<SanctuaryPropSpace>> inFrame;
    const auto& spawner = GameContext::Instance()->SanctuaryPropSpawner;
    if (!spawner) return inFrame;
    FromStartView(std::move(camera), [&](const Camera& view) {
        const auto& spaces = spawner->PropSpaces();
        // The result is in the reverse of the spawner's order: spaces A, B, C come out as C, B, A.
        for (auto space = spaces.rbegin(); space != spaces.rend(); ++space) {
            // Tests where the space's edit button sits, so a space counts as visible when its
            // button would be.
            if (*space && ItemInFrame((*space)->GetSpaceEditButtonPosition(), view)) inFrame.push_back(*space);
        }
    });
    return inFrame;
}

// The maximum comes before the minimum on each axis, and all four are ints, so swapped arguments
// would still compile. The start angles are taken from the object's rotation at the time of the
// call.
void NodeCamera::SetPivotInfo(int maxX, int minX, int maxY, int minY) {
    m_workingData.PivotRotationMaxX = maxX;
    m_workingData.PivotRotationMinX = minX;
    m_workingData.PivotRotationMaxY = maxY;
    m_workingData.PivotRotationMinY = minY;
    const Vec3 euler = Object().LocalEulerAngles();
    m_workingData.PivotStartX = euler.x;
    m_workingData.PivotStartY = euler.y;
}

void NodeCamera::SetPivotPoint(Vec3 point) {
    m_workingData.PivotPoint = point;
    // The distance at this moment: a point at (0, 1, 0) and a camera at (3, 1, 4) give 5.
    // LiveRefreshValues does not recompute it when the object has moved since.
    m_workingData.Radius = glm::distance(point, Object().Position());
}

void NodeCamera::LiveRefreshValues() {
    // Turning to the pivot has to come first, because the rotation stored below is the result of
    // it.
    Object().LookAt(m_workingData.PivotPoint);
    m_workingData.CameraPosition = Object().Position();
    m_workingData.CameraRotation = Object().Rotation();
    if (m_controller) m_controller->RefreshStoryPhoto();
}

void NodeCamera::SaveData() {
    if (!m_fixedCameraData) return;
    m_workingData.CameraPosition = Object().Position();
    m_workingData.CameraRotation = Object().Rotation();
    const Vec3 euler = Object().LocalEulerAngles();
    m_workingData.PivotStartX = euler.x;
    m_workingData.PivotStartY = euler.y;
    // The ID is taken back from the asset, so an edit of the working data cannot rename the spot
    // under which it is registered.
    m_workingData.NodeCameraID = m_fixedCameraData->MyData.NodeCameraID;
    m_fixedCameraData->SaveData(m_workingData);
    if (m_controller) m_controller->RefreshStoryPhoto();
}

Handle<Camera> NodeCamera::GetManagerEditorCamera() {
    // Searched for when first needed and then kept. Inactive objects are included, so a manager
    // that is switched off is found too.
    if (!m_manager) m_manager = Scenes::FindComponent<NodeCameraManager>(Inactive::Include);
    return m_manager ? m_manager->GetEditorCam() : nullptr;
}

// The planning view.

void PlanningCamera::Describe(Type<PlanningCamera>& type) {
    type.Required("planningCameraID", &PlanningCamera::m_planningCameraID)
        .Optional("furnitureSpotLocations", &PlanningCamera::m_furnitureSpotLocations)
        .Optional("virtualCamera", &PlanningCamera::m_virtualCamera)
        .Optional("objectsToDisable", &PlanningCamera::m_objectsToDisable);
}

void PlanningCamera::OnEnable() {
    for (const auto& object : m_objectsToDisable) {
        if (object) object->SetActive(false);
    }
}

// Switches on all listed objects without recalling their earlier state, so the list suits objects
// that are normally on.
void PlanningCamera::OnDisable() {
    for (const auto& object : m_objectsToDisable) {
        if (object) object->SetActive(true);
    }
}

bool PlanningCamera::TryGetFurnitureSpotLocation(int furnitureSpotID, const Camera*, Vec3& location) const {
    const auto found = m_furnitureSpotLocations.find(furnitureSpotID);
    const bool known = found != m_furnitureSpotLocations.end() && found->second;
    // Written on both paths, which GetFurnitureSpotLocation relies on as it passes an unset
    // vector. An unknown spot gives the origin, so only the returned bool tells it from a spot
    // that really stands there.
    location = known ? found->second->Position() : Vec3(0);
    return known;
}

Vec3 PlanningCamera::GetFurnitureSpotLocation(int furnitureSpotID, const Camera* view) const {
    Vec3 location;
    TryGetFurnitureSpotLocation(furnitureSpotID, view, location);
    return location;
}

// The registry.

void NodeCameraManager::Describe(Type<NodeCameraManager>& type) {
    type.Required("nodeCameras", &NodeCameraManager::m_nodeCameras)
        .Optional("planningCameras", &NodeCameraManager::m_planningCameras)
        .Optional("editorCamera", &NodeCameraManager::m_editorCamera)
        .Optional("aperture", &NodeCameraManager::m_aperture)
        .Optional("propIconDatabase", &NodeCameraManager::m_propIconDatabase)
        .Optional("selectedSpot", &NodeCameraManager::m_selectedSpot);
}

void NodeCameraManager::OnFirstFrame() {
    if (m_editorCamera) m_editorCamera->Object().SetActive(false);
    for (const auto& camera : m_nodeCameras) {
        // Cameras without an ID are skipped, so an empty ID never finds one. For a duplicate ID
        // try_emplace keeps the camera registered first.
        if (camera && !camera->NodeCameraID().empty())
            s_registry->nodeCameras.try_emplace(camera->NodeCameraID(), camera);
    }
    for (const auto& camera : m_planningCameras) {
        if (camera && !camera->PlanningCameraID().empty()) {
            s_registry->planningCameras.try_emplace(camera->PlanningCameraID(), camera);
        }
    }
}

void NodeCameraManager::OnDestroy() {
    const auto forget = [](auto& registry, const auto& camera, const std::string& id) {
        const auto found = registry.find(id);
        // Removes an entry only if it holds this very camera. A camera that lost out to an earlier
        // one with the same ID must not take that one's entry away.
        if (found != registry.end() && found->second == camera) registry.erase(found);
    };
    for (const auto& camera : m_nodeCameras) {
        if (camera) forget(s_registry->nodeCameras, camera, camera->NodeCameraID());
    }
    for (const auto& camera : m_planningCameras) {
        if (camera) forget(s_registry->planningCameras, camera, camera->PlanningCameraID());
    }
}

// More than a lookup: success makes the spot current. An empty or unknown ID, or an entry whose
// camera is gone, returns null and leaves the current spot as it was.
Handle<NodeCamera> NodeCameraManager::GetCamera(std::string_view id) {
    if (id.empty()) return nullptr;
    const auto found = s_registry->nodeCameras.find(id);
    if (found == s_registry->nodeCameras.end() || !found->second) return nullptr;
    s_registry->currentID = std::string(id);
    return found->second;
}

// Looks up without changing the current spot, and gives null before any spot has been chosen.
Handle<NodeCamera> NodeCameraManager::GetCurrentCamera() {
    const auto found = s_registry->nodeCameras.find(s_registry->currentID);
    return found == s_registry->nodeCameras.end() ? nullptr : found->second;
}

Handle<PlanningCamera> NodeCameraManager::GetCurrentPlanningCamera() {
    const auto camera = GetCurrentCamera();
    if (!camera) return nullptr;
    // The link is the planning ID in the spot's asset, so several spots can share one planning
    // camera.
    const auto found = s_registry->planningCameras.find(camera->PlanningCameraID());
    return found == s_registry->planningCameras.end() ? nullptr : found->second;
}

// Refers to the live string, which the next successful GetCamera overwrites; copy it to keep the
// value.
const std::string& NodeCameraManager::CurrentID() {
    return s_registry->currentID;
}
