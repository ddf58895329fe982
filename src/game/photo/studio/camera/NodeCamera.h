#pragma once

#include <map>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "game/balancing/presentation/FixedSpotData.h"

class Camera;
class CatIdleSpawnPoint;
class NodeCameraManager;
class PropIconDatabase;
class RectTransform;
class CatPhotoCamPlayerInputSettings;
class PhotoCaptureCameraController;
class SanctuaryPropSpace;
class VirtualCamera;

/// How the capture camera moves at a spot: not at all, round a target, or turning where it stands.
enum class CameraMode { NoFocus = 0, Orbit = 1, Pivot = 2 };
VELMORA_ENUM(CameraMode, NoFocus, Orbit, Pivot)

/// A photo spot's camera set-up in the sanctuary: its object stands where the photo camera starts, and it carries the
/// spot's limits. The `NodeCameraManager` of its room registers it under the spot's id.
class NodeCamera : public Component {
public:
    static void Describe(Type<NodeCamera>& type);

    const std::shared_ptr<FixedCameraSpotDataHolder>& FixedCameraData() const { return m_fixedCameraData; }
    const Handle<CatPhotoCamPlayerInputSettings>& CameraPlayerInputSettings() const { return m_playerInputSettings; }
    ::CameraMode CameraMode() const { return m_cameraMode; }
    float SwipeStrength() const { return m_swipeStrength; }
    const FixedSpotData& WorkingData() const { return m_workingData; }

    /// Empty without an asset.
    const std::string& NodeCameraID() const;
    const std::string& PlanningCameraID() const;
    int PivotRotationMinX() const { return m_workingData.PivotRotationMinX; }
    int PivotRotationMaxX() const { return m_workingData.PivotRotationMaxX; }
    int PivotRotationMinY() const { return m_workingData.PivotRotationMinY; }
    int PivotRotationMaxY() const { return m_workingData.PivotRotationMaxY; }
    float PivotStartX() const { return m_workingData.PivotStartX; }
    float PivotStartY() const { return m_workingData.PivotStartY; }
    Vec3 PivotPoint() const { return m_workingData.PivotPoint; }
    float Radius() const { return m_workingData.Radius; }
    float FOV() const { return m_workingData.FOV; }
    float MinFOV() const { return m_workingData.MIN_FOV; }
    float MaxFOV() const { return m_workingData.MAX_FOV; }
    float focusDistance() const { return m_workingData.FocusDistance; }
    float Apature() const { return m_workingData.Apature; }
    float focusLength() const { return m_workingData.FocalLength; }
    Vec3 StartPosition() const { return m_workingData.CameraPosition; }
    Quat StartRotation() const { return m_workingData.CameraRotation; }

    /// Strictly inside the view, and in front of the camera.
    static bool ItemInFrame(Vec3 worldPosition, const Camera& camera);
    /// From the spot's start view, without those in an exclusion box. Without a camera, the sanctuary's.
    std::vector<Handle<CatIdleSpawnPoint>> GetSpawnsInFrame(Handle<Camera> camera = nullptr) const;
    /// The furniture spots whose buttons the start view sees, from the last to the first.
    std::vector<Handle<SanctuaryPropSpace>> GetPropSpacesInFrame(Handle<Camera> camera = nullptr) const;

    void SetController(Handle<PhotoCaptureCameraController> controller);
    void SetFixedCameraData(std::shared_ptr<FixedCameraSpotDataHolder> asset);
    /// Places the object at the start view and copies the asset's record.
    void LoadFromData();

    // While laying spots out.
    void SetPivotInfo(int maxX, int minX, int maxY, int minY);
    void SetPivotPoint(Vec3 point);
    void LiveRefreshValues();
    void SaveData();
    void SetManager(Handle<NodeCameraManager> manager) { m_manager = std::move(manager); }
    const Handle<NodeCameraManager>& GetManager() const { return m_manager; }
    /// The manager's authoring camera, the manager found in the scenes when none is set; none without a manager.
    Handle<Camera> GetManagerEditorCamera();

protected:
    void OnCreate() override { LoadFromData(); }

private:
    template <class Collect>
    void FromStartView(Handle<Camera> camera, Collect collect) const;

    std::shared_ptr<FixedCameraSpotDataHolder> m_fixedCameraData;
    Handle<CatPhotoCamPlayerInputSettings> m_playerInputSettings;
    ::CameraMode m_cameraMode = CameraMode::Pivot;
    float m_swipeStrength = 10;
    FixedSpotData m_workingData;
    Handle<NodeCameraManager> m_manager;
    Handle<PhotoCaptureCameraController> m_controller;
};

/// A view of a spot's furniture while the player furnishes it, with where each furniture spot's button goes.
class PlanningCamera : public Component {
public:
    static void Describe(Type<PlanningCamera>& type);

    const std::string& PlanningCameraID() const { return m_planningCameraID; }
    const Handle<VirtualCamera>& VirtualCamera() const { return m_virtualCamera; }

    /// The zero vector and false for a spot that it does not mark.
    bool TryGetFurnitureSpotLocation(int furnitureSpotID, const Camera* view, Vec3& location) const;
    Vec3 GetFurnitureSpotLocation(int furnitureSpotID, const Camera* view) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_planningCameraID;
    std::map<int, Handle<SceneObject>> m_furnitureSpotLocations;
    Handle<::VirtualCamera> m_virtualCamera;
    std::vector<Handle<SceneObject>> m_objectsToDisable;
};

/// Registers a room's photo spots, process-wide, so that whoever has a photo spot id finds its set-up.
class NodeCameraManager : public Component {
public:
    static void Describe(Type<NodeCameraManager>& type);

    /// Makes the id current. None for an empty or unknown id, which leaves the current one as it was.
    static Handle<NodeCamera> GetCamera(std::string_view id);
    static Handle<NodeCamera> GetCurrentCamera();
    static Handle<PlanningCamera> GetCurrentPlanningCamera();
    /// Empty until a known id was asked for.
    static const std::string& CurrentID();

    void AddCamera(Handle<NodeCamera> camera) { m_nodeCameras.push_back(std::move(camera)); }
    // While laying spots out: the authoring camera, the photo's aperture on the canvas and the furniture spots' icons.
    const Handle<Camera>& GetEditorCam() const { return m_editorCamera; }
    const Handle<RectTransform>& GetApeture() const { return m_aperture; }
    const Handle<PropIconDatabase>& EditorPropIconDatabase() const { return m_propIconDatabase; }
    const std::shared_ptr<FixedCameraSpotDataHolder>& SelectedSpot() const { return m_selectedSpot; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::vector<Handle<NodeCamera>> m_nodeCameras;
    std::vector<Handle<PlanningCamera>> m_planningCameras;
    Handle<Camera> m_editorCamera;
    Handle<RectTransform> m_aperture;
    Handle<PropIconDatabase> m_propIconDatabase;
    std::shared_ptr<FixedCameraSpotDataHolder> m_selectedSpot;
};
