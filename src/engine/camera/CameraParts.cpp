/*
 * Describes the fields of the camera components and works out where the bodies put a camera.
 * VirtualCamera::Track calls Place and does the damping itself, so Place gives the undamped goal.
 */
#include "engine/camera/CameraParts.h"

#include "engine/assets/Type.h"
#include "engine/base/Spline.h"

VELMORA_TYPE(CameraFollow)
VELMORA_TYPE(CameraOrbit)
VELMORA_TYPE(DollyTrack)
VELMORA_TYPE(CameraDolly)
VELMORA_TYPE(CameraAim)
VELMORA_TYPE(CameraOffset)

void ACameraBody::Describe(Type<ACameraBody>& type) {
    type.Optional("damping", &ACameraBody::m_damping);
}

void CameraFollow::Describe(Type<CameraFollow>& type) {
    type.Base<ACameraBody>()
        .Optional("followOffset", &CameraFollow::m_followOffset)
        .Optional("worldSpace", &CameraFollow::m_worldSpace);
}

std::optional<Vec3> CameraFollow::Place(const SceneObject* follow) const {
    if (!follow) return std::nullopt;
    // Only the heading is used, so the object's pitch and roll do not swing the camera. With the
    // offset (0, 0, -10) and a heading of 90 degrees, the camera stands 10 units towards negative
    // x.
    const float heading = ExtraHeading() + (m_worldSpace ? 0 : follow->EulerAngles().y);
    return follow->Position() + Maths::AngleAxis(heading, Maths::Up) * m_followOffset;
}

void CameraOrbit::Describe(Type<CameraOrbit>& type) {
    // The angle reaches Place through ExtraHeading, so it counts even with worldSpace set.
    type.Base<CameraFollow>().Optional("angle", &CameraOrbit::m_angle);
}

void DollyTrack::Describe(Type<DollyTrack>& type) {
    type.Required("points", &DollyTrack::m_points);
}

Vec3 DollyTrack::PointAt(float position) const {
    // The spline runs in local space and its result is transformed, so moving the object moves the
    // whole track.
    return Object().TransformPoint(PointOnSpline(m_points, position));
}

void CameraDolly::Describe(Type<CameraDolly>& type) {
    type.Base<ACameraBody>()
        .Required("track", &CameraDolly::m_track)
        .Optional("trackPosition", &CameraDolly::m_trackPosition);
}

std::optional<Vec3> CameraDolly::Place(const SceneObject*) const {
    return m_track ? std::optional(m_track->PointAt(m_trackPosition)) : std::nullopt;
}

void CameraAim::Describe(Type<CameraAim>& type) {
    type.Optional("trackedOffset", &CameraAim::m_trackedOffset).Optional("damping", &CameraAim::m_damping);
}

void CameraOffset::Describe(Type<CameraOffset>& type) {
    type.Optional("offset", &CameraOffset::m_offset);
}
