#pragma once

#include <span>

#include "engine/base/Event.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "game/photo/studio/camera/NodeCamera.h"

class CameraAim;
class CameraOffset;
class CameraOrbit;
class CatAgent;
class PostProcessProfile;
class RectTransform;

/// One of the controller's virtual cameras, and the parts of it that the gestures move.
struct CaptureCamera {
    static void Describe(Type<CaptureCamera>& type);

    ::CameraMode CameraMode = CameraMode::Pivot;
    Handle<::VirtualCamera> VirtualCamera;
    /// Found on the virtual camera's object when the controller is enabled; each may be missing.
    Handle<CameraOrbit> OrbitalTransposer;
    Handle<CameraAim> Composer;
    Handle<::CameraOffset> CameraOffset;
};

/// The photo camera at a photo spot: it starts at the spot's view, then turns touches into moves within the spot's
/// limits. One finger turns the camera (or pans it); two fingers zoom when their span changes by more than the
/// threshold, and pan otherwise.
class PhotoCaptureCameraController : public Component {
public:
    static void Describe(Type<PhotoCaptureCameraController>& type);

    // Shared by every controller; `Init` clears them.
    static bool HasCameraPanned();
    static bool HasCameraZoomed();
    static bool HasCameraRotated();
    static bool HasCameraPannedOrZoomedOrRotated() {
        return HasCameraPanned() || HasCameraZoomed() || HasCameraRotated();
    }

    void InitStoryPhoto(Handle<NodeCamera> nodeCamera, bool setPosition);
    /// Orbits one cat at its seat.
    void InitNormalPhoto(Handle<CatAgent> targetCat, bool snapCamera, bool allowPlayerControl);
    void Init(bool snapCamera, bool allowPlayerControl);
    void SetMode(::CameraMode mode);
    void EnableCamera(bool enable, bool hasTarget);
    void CloseCamera();
    void OrbitalMode();
    void PivotMode();
    void NoFocusMode();
    void RefreshStoryPhoto();

    /// A frame's gestures; the controller feeds it the touches each frame.
    void HandleTouches(std::span<const Touch> touches);
    void Pan(Vec2 delta);
    void Zoom(float zDelta);
    void Rotate(std::span<const Touch> touches);
    /// 0 fully zoomed in, 1 fully out. It does not announce the change.
    void ZoomToPercent(float percent);
    /// Turns the pivot camera onto the middle of the points and widens or narrows its view until they reach `fill` of
    /// the way from the frame's middle to its edges, as far as the spot's turns and fields of view allow. `frame` is
    /// the part of the view to fill, in shares of it from its bottom left. Only a pivot camera at a spot is framed.
    void FrameOn(std::span<const Vec3> points, Rect frame, float aspect, float fill);
    /// The mouse's wheel: each notch away from the player zooms in by a tenth of the spot's range, and announces it.
    void ZoomByNotches(float notches);
    float CalculateZoomPercent() const;

    ::CameraMode CameraMode() const { return m_cameraMode; }
    const CaptureCamera* CurrentCamera() const { return m_currentCamera; }
    const Handle<NodeCamera>& GetNodeCamera() const { return m_nodeCamera; }
    /// Null without a current camera.
    SceneObject* GetCurrentCameraTransform() const;
    Vec3 GetCurrentCameraWorldPos() const;
    /// -1 for each without a set-up.
    void GetDOFInformation(float& focusDistance, float& aperture, float& focalLength) const;
    /// Pitch in x and yaw in y, in degrees.
    Vec2 PivotTrackedEuler() const { return m_pivotTrackedEuler; }
    float FieldOfView() const;
    Vec3 Offset() const;

    bool AllowPlayerControl = false;
    bool TouchingOtherScene = false;
    bool ControlEnabled = false;

    Event<> OnCameraMoved;
    /// The zoom level from 0 to 1.
    Event<float> OnZoomUpdated;

protected:
    void OnEnable() override;
    void OnDisable() override { CloseCamera(); }
    void OnUpdate() override;
    /// After the interface has had the wheel, so that a list under the pointer scrolls instead.
    void OnLateUpdate() override;

private:
    void CopyReferenceCamera();
    void ApplyDepthOfField() const;
    float MinFOV() const;
    float MaxFOV() const;
    void SetOffset(Vec3 offset) const;
    void ApplyPivotRotation() const;

    ::CameraMode m_cameraMode = CameraMode::Orbit;
    Handle<CatPhotoCamPlayerInputSettings> m_playerInputSettings;
    CaptureCamera* m_currentCamera = nullptr;
    Handle<SceneObject> m_lookAtObject;
    std::vector<CaptureCamera> m_captureCameras;
    bool m_invertYRotation = true;
    std::shared_ptr<PostProcessProfile> m_postProcessProfile;
    float m_panningDeltaMultiplier = 0.01f;
    float m_rotationXDeltaMultiplier = 0.3f;
    float m_rotationYDeltaMultiplier = 0.3f;
    float m_zoomDeltaMultiplier = 0.01f;
    float m_zoomDeltaThreshold = 19;
    Handle<RectTransform> m_apertureMask;
    Vec2 m_pivotTrackedEuler{0};
    Handle<NodeCamera> m_nodeCamera;
    Handle<CatAgent> m_normalPhotoCat;
    bool m_useFOVZoom = true;
    bool m_useOneFingerPan = false;
    bool m_lerpPanBounds = true;
};
