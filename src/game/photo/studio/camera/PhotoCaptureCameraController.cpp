/*
 * Moves one of several virtual cameras, picked by mode, in answer to touches and the mouse wheel.
 * A photo begins in InitStoryPhoto or InitNormalPhoto, which set the source of the limits first,
 * then run SetMode to pick the current camera, Init to reset the state and copy the starting view,
 * and EnableCamera to settle the target. After that OnUpdate hands the touches to Pan, Zoom or
 * Rotate, and OnLateUpdate turns the wheel into zoom. The pivot angles live in
 * m_pivotTrackedEuler, which must match the camera's rotation whenever a swipe starts. The parts
 * found in OnEnable have to be there before a view can be copied onto them.
 */
#include "game/photo/studio/camera/PhotoCaptureCameraController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/camera/CameraParts.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/effects/PostProcessProfile.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/input/InputHelper.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/camera/CatPhotoCamPlayerInputSettings.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"

VELMORA_TYPE(PhotoCaptureCameraController)

namespace {

struct GestureFlags {
    bool panned = false, zoomed = false, rotated = false;
};

// Kept outside the controller so that the static queries need no instance. Pan, Zoom,
// ZoomToPercent and Rotate set the flags; FrameOn writes the field of view directly, so automatic
// framing does not count as a zoom.
Resettable<GestureFlags> s_gestures;

/// The share of the zoom range that a notch of the wheel covers.
constexpr float WheelNotchShare = 0.1f;

/// Into [-180, 180).
float WrapAngle(float degrees) {
    // Shifts by whole turns only: 190 gives floor(370 / 360) = 1 and so -170, -190 gives -1 and so
    // 170, and exactly 180 becomes -180.
    return degrees - 360 * std::floor((degrees + 180) / 360);
}

}  // namespace

// The orbit, aim and offset parts are not described here because OnEnable looks them up on the
// virtual camera's object.
void CaptureCamera::Describe(Type<CaptureCamera>& type) {
    type.Required("mode", &CaptureCamera::CameraMode).Required("virtualCamera", &CaptureCamera::VirtualCamera);
}

void PhotoCaptureCameraController::Describe(Type<PhotoCaptureCameraController>& type) {
    using Controller = PhotoCaptureCameraController;
    type.Required("captureCameras", &Controller::m_captureCameras)
        .Optional("cameraMode", &Controller::m_cameraMode)
        .Optional("invertYRotation", &Controller::m_invertYRotation)
        .Optional("postProcessProfile", &Controller::m_postProcessProfile)
        .Optional("panningDeltaMultiplier", &Controller::m_panningDeltaMultiplier)
        .Optional("rotationXDeltaMultiplier", &Controller::m_rotationXDeltaMultiplier)
        .Optional("rotationYDeltaMultiplier", &Controller::m_rotationYDeltaMultiplier)
        .Optional("zoomDeltaMultiplier", &Controller::m_zoomDeltaMultiplier)
        .Optional("zoomDeltaThreshold", &Controller::m_zoomDeltaThreshold)
        .Optional("apertureMask", &Controller::m_apertureMask)
        .Optional("controlEnabled", &Controller::ControlEnabled)
        .Optional("useFOVZoom", &Controller::m_useFOVZoom)
        .Optional("useOneFingerPan", &Controller::m_useOneFingerPan)
        .Optional("lerpPanBounds", &Controller::m_lerpPanBounds);
}

bool PhotoCaptureCameraController::HasCameraPanned() {
    return s_gestures->panned;
}

bool PhotoCaptureCameraController::HasCameraZoomed() {
    return s_gestures->zoomed;
}

bool PhotoCaptureCameraController::HasCameraRotated() {
    return s_gestures->rotated;
}

// Where a part is missing its handle stays empty, and the code that uses it checks for that:
// without an orbit part, for example, CopyReferenceCamera copies position and rotation instead.
void PhotoCaptureCameraController::OnEnable() {
    for (CaptureCamera& camera : m_captureCameras) {
        if (!camera.VirtualCamera) continue;
        const SceneObject& object = camera.VirtualCamera->Object();
        camera.OrbitalTransposer = object.GetComponent<CameraOrbit>();
        camera.Composer = object.GetComponent<CameraAim>();
        camera.CameraOffset = object.GetComponent<::CameraOffset>();
    }
}

// Also runs from OnDisable. The current camera and the spot stay set, so opening again goes
// through one of the Init methods, which switch a camera back on.
void PhotoCaptureCameraController::CloseCamera() {
    for (const CaptureCamera& camera : m_captureCameras) {
        if (camera.VirtualCamera) camera.VirtualCamera->Object().SetActive(false);
    }
    if (m_lookAtObject) m_lookAtObject->Destroy();
    m_lookAtObject = nullptr;
}

// Takes the first entry with this mode, so a second entry for the same mode is never picked. The
// pointer refers into m_captureCameras, which must not be resized while it is held. With no
// matching entry it stays null, and the users of the current camera have to allow for that.
void PhotoCaptureCameraController::SetMode(::CameraMode mode) {
    if (mode != CameraMode::NoFocus && mode != CameraMode::Orbit && mode != CameraMode::Pivot) {
        throw std::out_of_range("mode");
    }
    m_cameraMode = mode;
    m_currentCamera = nullptr;
    for (CaptureCamera& camera : m_captureCameras) {
        if (camera.CameraMode == mode) {
            m_currentCamera = &camera;
            break;
        }
    }
    // Only orbiting asks for a target here; callers that want it otherwise call EnableCamera again
    // afterwards.
    EnableCamera(true, mode == CameraMode::Orbit);
}

// Switches on the current camera and switches off the others, so that no two of the list are
// active together, then renews the target of the current one.
void PhotoCaptureCameraController::EnableCamera(bool enable, bool hasTarget) {
    for (const CaptureCamera& camera : m_captureCameras) {
        if (camera.VirtualCamera) camera.VirtualCamera->Object().SetActive(enable && &camera == m_currentCamera);
    }
    if (!m_currentCamera || !m_currentCamera->VirtualCamera) return;
    VirtualCamera& current = *m_currentCamera->VirtualCamera;
    Handle<SceneObject> target;
    // A target is followed only in a normal photo. At a photo spot m_nodeCamera is set, so the
    // target stays empty even in orbit mode. The look-at point from the settings comes first, and
    // the cat's seat stands in when there is none.
    if (enable && hasTarget && !m_nodeCamera && m_playerInputSettings) {
        target = m_playerInputSettings->CameraLookAtPoint();
        if (!target && m_normalPhotoCat && m_normalPhotoCat->CurrentSpawnPoint()) {
            target = &m_normalPhotoCat->CurrentSpawnPoint()->Object();
        }
    }
    // Set even when empty, which clears a target left over from an earlier photo.
    current.SetFollow(target);
    current.SetLookAt(target);
}

// Call it after SetMode, because the reference view is copied onto the current camera.
void PhotoCaptureCameraController::Init(bool snapCamera, bool allowPlayerControl) {
    Object().SetActive(true);
    AllowPlayerControl = allowPlayerControl;
    TouchingOtherScene = false;
    if (snapCamera) CopyReferenceCamera();
    *s_gestures = {};
}

// Gives the current camera the view of the reference camera in the settings. Without a current
// camera, settings or reference it leaves everything as it was.
void PhotoCaptureCameraController::CopyReferenceCamera() {
    if (!m_currentCamera || !m_currentCamera->VirtualCamera || !m_playerInputSettings) return;
    const auto& reference = m_playerInputSettings->Camera();
    if (!reference) return;
    const SceneObject& from = reference->Object();
    // An orbiting camera is described by its offset and angle, so those are copied rather than a
    // position. If the reference has no orbit part, the current values stay.
    if (m_currentCamera->OrbitalTransposer) {
        if (const auto orbit = from.GetComponent<CameraOrbit>()) {
            m_currentCamera->OrbitalTransposer->SetFollowOffset(orbit->FollowOffset());
            m_currentCamera->OrbitalTransposer->SetAngle(orbit->Angle());
        }
    } else {
        SceneObject& to = m_currentCamera->VirtualCamera->Object();
        to.SetPosition(from.Position());
        to.SetRotation(from.Rotation());
        // The tracked angles are read back from the new rotation; otherwise the next swipe would
        // start from the old angles and make the view jump.
        const Vec3 euler = to.LocalEulerAngles();
        m_pivotTrackedEuler = {euler.x, euler.y};
    }
    if (m_currentCamera->Composer) {
        if (const auto aim = from.GetComponent<CameraAim>())
            m_currentCamera->Composer->SetTrackedOffset(aim->TrackedOffset());
    }
    const auto offset = from.GetComponent<::CameraOffset>();
    // A reference without an offset part resets the offset to zero, so a pan from an earlier photo
    // does not carry over.
    SetOffset(offset ? offset->Offset() : Vec3(0));
}

// Writes into the profile object itself, which is held by shared pointer, so other holders of the
// same profile see the spot's values too.
void PhotoCaptureCameraController::ApplyDepthOfField() const {
    if (!m_nodeCamera || !m_postProcessProfile || !m_postProcessProfile->depthOfField) return;
    DepthOfField& focus = *m_postProcessProfile->depthOfField;
    focus.focusDistance = m_nodeCamera->focusDistance();
    focus.focalLength = m_nodeCamera->focusLength();
    focus.aperture = m_nodeCamera->Apature();
    if (m_currentCamera && m_currentCamera->VirtualCamera)
        m_currentCamera->VirtualCamera->SetProfile(m_postProcessProfile);
}

// An empty set-up ends the call after clearing m_nodeCamera; mode, target and view then stay as
// they were. With setPosition false the camera keeps its place and direction, but still takes the
// spot's mode, field of view and depth of field.
void PhotoCaptureCameraController::InitStoryPhoto(Handle<NodeCamera> nodeCamera, bool setPosition) {
    m_nodeCamera = std::move(nodeCamera);
    if (!m_nodeCamera) return;
    m_playerInputSettings = m_nodeCamera->CameraPlayerInputSettings();
    m_nodeCamera->SetController(this);

    SetMode(m_nodeCamera->CameraMode());
    Init(setPosition, true);
    // Repeats the activation without a target, so that the pivot angles alone decide where the
    // camera looks.
    EnableCamera(true, false);

    if (m_currentCamera && m_currentCamera->VirtualCamera) {
        VirtualCamera& current = *m_currentCamera->VirtualCamera;
        current.SetLookAt(nullptr);
        current.SetFieldOfView(m_nodeCamera->FOV());
    }
    ApplyDepthOfField();
    const auto reference = m_playerInputSettings ? m_playerInputSettings->Camera() : nullptr;
    if (setPosition && reference && m_currentCamera && m_currentCamera->VirtualCamera) {
        // Needed for a camera with an orbit part, for which CopyReferenceCamera does not copy the
        // position. The sanctuary's own camera is put in the same place.
        m_currentCamera->VirtualCamera->Object().SetPosition(reference->Object().Position());
        if (const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen; sanctuary && sanctuary->GetCamera()) {
            sanctuary->GetCamera()->Object().SetPosition(reference->Object().Position());
        }
    }

    // The marker of a previous spot goes first, so repeated calls do not pile up children under
    // this object.
    if (m_lookAtObject) m_lookAtObject->Destroy();
    m_lookAtObject = SceneObject::Create("Pivot camera", &Object());
    m_lookAtObject->SetPosition(m_nodeCamera->PivotPoint());
    if (setPosition && m_currentCamera && m_currentCamera->VirtualCamera) {
        SceneObject& view = m_currentCamera->VirtualCamera->Object();
        // The camera is turned to the pivot point once instead of tracking it, and the resulting
        // angles become the starting point for swipes.
        view.LookAt(m_lookAtObject->Position());
        const Vec3 euler = view.LocalEulerAngles();
        m_pivotTrackedEuler = {euler.x, euler.y};
    }
    // Raised last, when the spot's field of view is in place, so listeners get the level of the
    // new view.
    OnZoomUpdated.Raise(CalculateZoomPercent());
}

// Applies the spot's current values again without clearing the gesture flags or moving the camera.
// Unlike InitStoryPhoto it makes the marker the look-at target, so the camera keeps facing it.
void PhotoCaptureCameraController::RefreshStoryPhoto() {
    if (!m_nodeCamera) return;
    SetMode(m_nodeCamera->CameraMode());
    if (m_currentCamera && m_currentCamera->VirtualCamera)
        m_currentCamera->VirtualCamera->SetFieldOfView(m_nodeCamera->FOV());
    ApplyDepthOfField();
    if (!m_lookAtObject) m_lookAtObject = SceneObject::Create("Pivot camera", &Object());
    m_lookAtObject->SetPosition(m_nodeCamera->PivotPoint());
    if (m_currentCamera && m_currentCamera->VirtualCamera) m_currentCamera->VirtualCamera->SetLookAt(m_lookAtObject);
}

void PhotoCaptureCameraController::InitNormalPhoto(Handle<CatAgent> targetCat, bool snapCamera,
                                                   bool allowPlayerControl) {
    // Cleared before the mode is set: EnableCamera refuses a target while a spot is set, and the
    // field of view limits fall back to the defaults without one.
    m_nodeCamera = nullptr;
    const auto& point = targetCat ? targetCat->CurrentSpawnPoint() : nullptr;
    m_playerInputSettings = point ? point->CameraPlayerInputSettings() : nullptr;
    // Moved only after the seat has been read from targetCat, and before SetMode, whose
    // EnableCamera call may look up the cat's seat.
    m_normalPhotoCat = std::move(targetCat);
    SetMode(CameraMode::Orbit);
    Init(snapCamera, allowPlayerControl);
    EnableCamera(true, true);
}

void PhotoCaptureCameraController::OrbitalMode() {
    SetMode(CameraMode::Orbit);
    Init(true, true);
    // Drops the target that SetMode may have attached for orbiting. Calling it before SetMode
    // would have no lasting effect.
    EnableCamera(true, false);
}

void PhotoCaptureCameraController::PivotMode() {
    SetMode(CameraMode::Pivot);
    Init(true, true);
    EnableCamera(true, false);
}

void PhotoCaptureCameraController::NoFocusMode() {
    SetMode(CameraMode::NoFocus);
    Init(true, true);
    EnableCamera(true, false);
}

// Gestures.

void PhotoCaptureCameraController::OnUpdate() {
    if (!ControlEnabled) return;
    HandleTouches(InputHelper::GetTouches());
}

void PhotoCaptureCameraController::OnLateUpdate() {
    // The pinch that the wheel would otherwise stand for changes its span by less than the threshold in a frame, so it
    // would pan: the controller takes the wheel itself.
    if (!ControlEnabled || !AllowPlayerControl || TouchingOtherScene || Input::Wheel() == 0) return;
    if (!EnableInputScope::EvaluateCurrentInputState()) return;
    ZoomByNotches(Input::Wheel());
    Input::TakeWheel();
}

void PhotoCaptureCameraController::HandleTouches(std::span<const Touch> touches) {
    if (!ControlEnabled) return;
    // Once a touch is marked as belonging to another scene, it is ignored until no finger is left
    // on the screen, so a drag that began elsewhere cannot take over the camera halfway.
    if (touches.empty()) TouchingOtherScene = false;
    if (touches.empty() || !AllowPlayerControl || TouchingOtherScene) return;

    if (touches.size() == 2) {
        const Touch& a = touches[0];
        const Touch& b = touches[1];
        if (a.phase != TouchPhase::Moved && b.phase != TouchPhase::Moved) return;
        // The raw positions count as the start of the frame's move and the deltas lead to its end.
        // Fingers 200 apart that each move 15 outwards end 230 apart; the change of 30 exceeds the
        // default threshold of 19 and zooms. Moving 5 each gives 10, which pans or turns.
        const float previousSpan = glm::distance(a.rawPosition, b.rawPosition);
        const float currentSpan = glm::distance(a.rawPosition + a.delta, b.rawPosition + b.delta);
        const float change = currentSpan - previousSpan;
        if (std::abs(change) > std::abs(m_zoomDeltaThreshold)) {
            Zoom(change);
        } else if (m_useOneFingerPan) {
            // When one finger pans, two fingers turn instead, and Rotate follows the first of them
            // only.
            Rotate(touches);
        } else {
            Pan((a.delta + b.delta) * 0.5f);
        }
    } else if (touches.size() == 1) {
        if (m_useOneFingerPan) {
            if (touches[0].phase != TouchPhase::Moved) return;
            Pan(touches[0].delta);
        } else {
            Rotate(touches);
        }
    }
    // Tells listeners that a gesture was handled, not that the view changed: a limit or the
    // aperture mask may have held the camera still.
    OnCameraMoved.Raise();
}

float PhotoCaptureCameraController::MinFOV() const {
    // Without a spot, as in a normal photo, the limits come from a default-constructed record.
    return m_nodeCamera ? m_nodeCamera->MinFOV() : FixedSpotData().MIN_FOV;
}

float PhotoCaptureCameraController::MaxFOV() const {
    return m_nodeCamera ? m_nodeCamera->MaxFOV() : FixedSpotData().MAX_FOV;
}

float PhotoCaptureCameraController::FieldOfView() const {
    return m_currentCamera && m_currentCamera->VirtualCamera ? m_currentCamera->VirtualCamera->FieldOfView() : 0;
}

Vec3 PhotoCaptureCameraController::Offset() const {
    return m_currentCamera && m_currentCamera->CameraOffset ? m_currentCamera->CameraOffset->Offset() : Vec3(0);
}

void PhotoCaptureCameraController::SetOffset(Vec3 offset) const {
    if (m_currentCamera && m_currentCamera->CameraOffset) m_currentCamera->CameraOffset->SetOffset(offset);
}

void PhotoCaptureCameraController::Pan(Vec2 delta) {
    if (!m_playerInputSettings) return;
    const CatPhotoCamPlayerInputSettings& limits = *m_playerInputSettings;
    // The panning limits shrink as the zoom level rises: at level 0.25 a limit of 4 becomes 3, and
    // at level 1 it is 0, which centres the picture. The clamp keeps the share valid when the
    // field of view lies outside its range.
    const float share = m_lerpPanBounds ? Maths::Clamp01(1 - CalculateZoomPercent()) : 1;
    const Vec3 offset = Offset();
    // The delta is subtracted, so the camera moves against the finger and the picture follows it.
    // The z part belongs to the zoom and passes through unchanged.
    SetOffset({std::clamp(offset.x - delta.x * m_panningDeltaMultiplier, limits.MinPanningX * share,
                          limits.MaxPanningX * share),
               std::clamp(offset.y - delta.y * m_panningDeltaMultiplier, limits.MinPanningY * share,
                          limits.MaxPanningY * share),
               offset.z});
    s_gestures->panned = true;
}

// A positive delta means the fingers moved apart. With field of view zoom and the default
// multiplier, a change of 30 narrows the view by 0.3 degrees; otherwise the same change moves the
// offset 0.3 along z.
void PhotoCaptureCameraController::Zoom(float zDelta) {
    if (m_useFOVZoom) {
        if (m_currentCamera && m_currentCamera->VirtualCamera) {
            VirtualCamera& lens = *m_currentCamera->VirtualCamera;
            lens.SetFieldOfView(std::clamp(lens.FieldOfView() - m_zoomDeltaMultiplier * zDelta, MinFOV(), MaxFOV()));
        }
    } else if (m_playerInputSettings) {
        const Vec3 offset = Offset();
        SetOffset({offset.x, offset.y,
                   std::clamp(offset.z + m_zoomDeltaMultiplier * zDelta, m_playerInputSettings->MinZ,
                              m_playerInputSettings->MaxZ)});
    }
    OnZoomUpdated.Raise(CalculateZoomPercent());
    s_gestures->zoomed = true;
}

// With limits of 20 and 60 degrees, a view of 30 gives (30 - 20) / 40 = 0.25. An empty range gives
// 0 instead of a division by zero. The result is not clamped, because a spot's starting field of
// view is set without checking it against the limits; callers that need 0 to 1 clamp it
// themselves.
float PhotoCaptureCameraController::CalculateZoomPercent() const {
    if (m_useFOVZoom) {
        const float range = MaxFOV() - MinFOV();
        return range > 0 ? (FieldOfView() - MinFOV()) / range : 0;
    }
    if (!m_playerInputSettings) return 0;
    const float range = m_playerInputSettings->MaxZ - m_playerInputSettings->MinZ;
    return range > 0 ? (Offset().z - m_playerInputSettings->MinZ) / range : 0;
}

void PhotoCaptureCameraController::ZoomToPercent(float percent) {
    s_gestures->zoomed = true;
    // The inverse of CalculateZoomPercent, with the input clamped first so that the result stays
    // between the limits.
    percent = Maths::Clamp01(percent);
    if (m_useFOVZoom) {
        if (m_currentCamera && m_currentCamera->VirtualCamera) {
            m_currentCamera->VirtualCamera->SetFieldOfView(MinFOV() + (MaxFOV() - MinFOV()) * percent);
        }
    } else if (m_playerInputSettings) {
        const Vec3 offset = Offset();
        const float z =
            m_playerInputSettings->MinZ + (m_playerInputSettings->MaxZ - m_playerInputSettings->MinZ) * percent;
        SetOffset({offset.x, offset.y, z});
    }
}

void PhotoCaptureCameraController::FrameOn(std::span<const Vec3> points, Rect frame, float aspect, float fill) {
    if (points.empty() || m_cameraMode != CameraMode::Pivot || !m_nodeCamera || !m_currentCamera ||
        !m_currentCamera->VirtualCamera || frame.width <= 0 || frame.height <= 0 || aspect <= 0 || fill <= 0) {
        return;
    }
    const NodeCamera& node = *m_nodeCamera;
    // Taken once, since the framing turns the camera and changes its lens but does not move it.
    const Vec3 from = GetCurrentCameraWorldPos();
    const Vec2 start{node.PivotStartX(), node.PivotStartY()};
    // Holds the angles to the same limits as a swipe, so the player's next turn continues from an
    // allowed direction.
    const auto turnTo = [&](Vec2 euler) {
        m_pivotTrackedEuler = {
            std::clamp(euler.x, start.x + static_cast<float>(node.PivotRotationMinX()),
                       start.x + static_cast<float>(node.PivotRotationMaxX())),
            std::clamp(euler.y, start.y + static_cast<float>(node.PivotRotationMinY()),
                       start.y + static_cast<float>(node.PivotRotationMaxY())),
        };
        ApplyPivotRotation();
    };
    // Half-way between the widest pitches and yaws that the points need, each counted about the start view.
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const Vec3& point : points) {
        // A point at the camera's own position has no direction and would make normalize divide by
        // zero.
        if (glm::length(point - from) <= 0) continue;
        // Pitch grows downwards, yaw to the right.
        const Vec3 towards = glm::normalize(point - from);
        // Rounding can push a unit vector's y slightly past 1, where asin gives no number, hence
        // the clamp. Yaw is 0 along +z and 90 along +x.
        const Vec2 euler{-glm::degrees(std::asin(std::clamp(towards.y, -1.0f, 1.0f))),
                         glm::degrees(std::atan2(towards.x, towards.z))};
        // Measuring from the start view keeps the angles continuous across the half turn. With a
        // start yaw of 170, a point at -170 differs by -340, which wraps to 20 and gives 190, next
        // to the start instead of far from it.
        const Vec2 angles = start + Vec2(WrapAngle(euler.x - start.x), WrapAngle(euler.y - start.y));
        low = glm::min(low, angles);
        high = glm::max(high, angles);
    }
    // Still the initial extremes, so no point had a direction.
    if (low.x > high.x) return;
    const Vec2 middle = (low + high) * 0.5f;
    turnTo(middle);

    // The view's half-height, as a tangent, that keeps every point inside its share of the frame.
    const Quat toView = glm::inverse(Maths::FromEuler({m_pivotTrackedEuler.x, m_pivotTrackedEuler.y, 0}));
    float needed = 0;
    for (const Vec3& point : points) {
        const Vec3 seen = toView * (point - from);
        // A point level with or behind the camera cannot be projected, so it has no say in the
        // width of the view.
        if (seen.z <= 0) continue;
        // The frame covers only part of the view, so dividing by its size gives the half-height
        // the whole view needs. A point at a vertical tangent of 0.2 in a frame half the view's
        // height needs 0.4. Sideways the aspect ratio converts the width into a height.
        needed = std::max(
            {needed, std::abs(seen.y / seen.z) / frame.height, std::abs(seen.x / seen.z) / (frame.width * aspect)});
    }
    // Nothing spreads from the middle, as with a single point dead ahead, so the turn is kept and
    // the field of view left alone.
    if (needed <= 0) return;
    // How far the farthest point stands from the frame's middle, as a share of the way to its edge.
    const auto reach = [&](float halfHeight) {
        // Rebuilt on each call, because turnTo changes the tracked angles between attempts.
        const Quat seenFrom = glm::inverse(Maths::FromEuler({m_pivotTrackedEuler.x, m_pivotTrackedEuler.y, 0}));
        float most = 0;
        for (const Vec3& point : points) {
            const Vec3 seen = seenFrom * (point - from);
            if (seen.z <= 0) continue;
            // Dividing by the half extents gives -1 to 1 across the view, then 0 to 1 to match the
            // frame's units. A tangent of 0.2 in a half-height of 0.4 lands at 0.75.
            const Vec2 share = (Vec2(seen.x / (halfHeight * aspect), seen.y / halfHeight) / seen.z + Vec2(1)) * 0.5f;
            const Vec2 away = glm::abs(share - frame.Centre()) / (frame.Size() * 0.5f);
            most = std::max({most, away.x, away.y});
        }
        return most;
    };
    // Leaves a margin: a need of 0.4 with a fill of 0.8 gives 0.5, a field of view of about 53
    // degrees.
    float halfHeight = needed / fill;
    // A frame off the view's middle: the camera turns the other way, so that the points stand in the frame's middle.
    // Where the spot's turns stop it short, or the view's edges bend the points outwards, the view widens again.
    const Vec2 offset = frame.Centre() * 2.0f - Vec2(1);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const float fieldOfView = std::clamp(2 * glm::degrees(std::atan(halfHeight)), MinFOV(), MaxFOV());
        m_currentCamera->VirtualCamera->SetFieldOfView(fieldOfView);
        // Recomputed from the clamped angle, so that the turn and the check below use the lens
        // actually set.
        halfHeight = std::tan(glm::radians(fieldOfView / 2));
        // For a frame in the lower half of the view, offset.y is -0.5: the pitch falls, the camera
        // looks up, and the points sink into the frame. Yaw works the same way with the opposite
        // sign.
        turnTo(middle + Vec2(glm::degrees(std::atan(offset.y * halfHeight)),
                             -glm::degrees(std::atan(offset.x * halfHeight * aspect))));
        const float most = reach(halfHeight);
        // Two percent over the fill is accepted, and at the widest field of view further attempts
        // could not help.
        if (most <= fill * 1.02f || fieldOfView >= MaxFOV()) break;
        // Widens in proportion to the overshoot: reaching 0.96 with a fill of 0.8 makes the view
        // 1.2 times as high.
        halfHeight *= most / fill;
    }
    OnZoomUpdated.Raise(CalculateZoomPercent());
}

void PhotoCaptureCameraController::ZoomByNotches(float notches) {
    // From level 0.5, one notch forward goes to 0.4. The level is then read again for the event,
    // so listeners get the clamped value rather than the requested one.
    ZoomToPercent(CalculateZoomPercent() - notches * WheelNotchShare);
    OnZoomUpdated.Raise(CalculateZoomPercent());
}

void PhotoCaptureCameraController::Rotate(std::span<const Touch> touches) {
    if (touches.empty()) return;
    const Touch& touch = touches[0];
    // Only a finger inside the aperture mask turns the camera; without a mask the whole screen
    // counts.
    if (m_apertureMask && !m_apertureMask->ContainsScreenPoint(touch.position)) return;
    if (touch.phase != TouchPhase::Moved) return;
    const Vec2 delta = touch.delta;

    switch (m_cameraMode) {
        case CameraMode::NoFocus: break;
        case CameraMode::Pivot: {
            if (!m_nodeCamera) break;
            const NodeCamera& node = *m_nodeCamera;
            // With the defaults, 0.01 * 10 * 0.3 makes 0.03 degrees per unit of movement, so a
            // swipe of 100 turns the camera 3 degrees.
            const float strength = m_panningDeltaMultiplier * node.SwipeStrength();
            // The limits are relative to the start view: a start pitch of 10 with limits of -15
            // and 20 allows -5 to 30.
            m_pivotTrackedEuler.x = std::clamp(m_pivotTrackedEuler.x + delta.y * strength * m_rotationYDeltaMultiplier,
                                               node.PivotStartX() + static_cast<float>(node.PivotRotationMinX()),
                                               node.PivotStartX() + static_cast<float>(node.PivotRotationMaxX()));
            m_pivotTrackedEuler.y = std::clamp(m_pivotTrackedEuler.y - delta.x * strength * m_rotationXDeltaMultiplier,
                                               node.PivotStartY() + static_cast<float>(node.PivotRotationMinY()),
                                               node.PivotStartY() + static_cast<float>(node.PivotRotationMaxY()));
            ApplyPivotRotation();
            break;
        }
        case CameraMode::Orbit: {
            if (!m_currentCamera || !m_currentCamera->OrbitalTransposer || !m_playerInputSettings) break;
            CameraOrbit& orbit = *m_currentCamera->OrbitalTransposer;
            // The angle round the target has no limit; only the height of the orbit is clamped, to
            // the limits of the settings.
            orbit.SetAngle(orbit.Angle() + delta.x * m_rotationXDeltaMultiplier);
            Vec3 offset = orbit.FollowOffset();
            const float step = delta.y * m_rotationYDeltaMultiplier;
            offset.y = std::clamp(m_invertYRotation ? offset.y - step : offset.y + step,
                                  m_playerInputSettings->MinRotationY, m_playerInputSettings->MaxRotationY);
            orbit.SetFollowOffset(offset);
            break;
        }
    }
    s_gestures->rotated = true;
}

void PhotoCaptureCameraController::ApplyPivotRotation() const {
    if (!m_currentCamera || !m_currentCamera->VirtualCamera) return;
    SceneObject& view = m_currentCamera->CameraOffset ? m_currentCamera->CameraOffset->Object()
                                                      : m_currentCamera->VirtualCamera->Object();
    // Angles are wrapped only when written. The tracked value stays continuous, so a yaw of 190 is
    // written as -170 and the next clamp still works on 190. Roll is held at zero.
    view.SetLocalEulerAngles({WrapAngle(m_pivotTrackedEuler.x), WrapAngle(m_pivotTrackedEuler.y), 0});
}

SceneObject* PhotoCaptureCameraController::GetCurrentCameraTransform() const {
    return m_currentCamera && m_currentCamera->VirtualCamera ? &m_currentCamera->VirtualCamera->Object() : nullptr;
}

// Without a current camera this is the zero vector, which looks the same as a camera at the
// origin; check GetCurrentCameraTransform where that matters.
Vec3 PhotoCaptureCameraController::GetCurrentCameraWorldPos() const {
    const SceneObject* view = GetCurrentCameraTransform();
    return view ? view->Position() + Offset() : Vec3(0);
}

void PhotoCaptureCameraController::GetDOFInformation(float& focusDistance, float& aperture, float& focalLength) const {
    if (!m_nodeCamera) {
        focusDistance = aperture = focalLength = -1;
        return;
    }
    // Read from the spot's set-up and not from the profile, so the values are there even when no
    // profile is assigned.
    focusDistance = m_nodeCamera->focusDistance();
    aperture = m_nodeCamera->Apature();
    focalLength = m_nodeCamera->focusLength();
}
