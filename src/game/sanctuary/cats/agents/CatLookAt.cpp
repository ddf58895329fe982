/*
 * Blends a cat's head and eyes between their animated pose and one that faces a target. OnUpdate
 * fetches the target; OnLateUpdate then reads the animated rotations, works out the clamped
 * tracking ones, advances the state and writes the blend to the bones. The tracking rotations
 * outlive the target, so that a fade out still has a pose to leave from.
 */
#include "game/sanctuary/cats/agents/CatLookAt.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"

namespace {

// Takes out the part of the vector that lies along the normal. A normal of almost no length would
// divide by zero, so the vector is then returned as it is.
Vec3 OnPlane(Vec3 vector, Vec3 normal) {
    const float lengthSquared = glm::dot(normal, normal);
    return lengthSquared > 1e-12f ? vector - normal * (glm::dot(vector, normal) / lengthSquared) : vector;
}

float SignedAngleAbout(Vec3 normal, Vec3 from, Vec3 to) {
    from = OnPlane(from, normal);
    to = OnPlane(to, normal);
    return Maths::Angle(from, to) * (glm::dot(normal, glm::cross(from, to)) < 0 ? -1.0f : 1.0f);
}

}  // namespace

VELMORA_TYPE(CatLookAt)

CatLookAt::RotationConstraints CatLookAt::RotationConstraints::FromData(const DataNode& node) {
    const Vec4 extents = node.AsVec4();
    // std::clamp needs its lower bound not to exceed the upper. Equal bounds are allowed and pin
    // that axis to one angle.
    if (extents.x > extents.y || extents.z > extents.w) node.Fail("expected [left, right, down, up], each pair rising");
    return {extents.x, extents.y, extents.z, extents.w};
}

void CatLookAt::Describe(Type<CatLookAt>& type) {
    type.Optional("headJoint", &CatLookAt::m_headJoint)
        .Optional("neckJoint", &CatLookAt::m_neckJoint)
        .Optional("eyeLeft", &CatLookAt::m_eyeLeft)
        .Optional("eyeRight", &CatLookAt::m_eyeRight)
        .Optional("trackingTolerance", &CatLookAt::m_trackingTolerance)
        .Optional("trackInOutDuration", &CatLookAt::m_trackInOutDuration)
        .Optional("eyeTrackSpeedMult", &CatLookAt::m_eyeTrackSpeedMult)
        .Optional("headRotConstraints", &CatLookAt::m_headRotConstraints)
        .Optional("eyeRotConstraints", &CatLookAt::m_eyeRotConstraints)
        .Optional("trackTarget", &CatLookAt::m_trackTarget)
        .Method("Enable", &CatLookAt::Enable)
        .Method("Disable", &CatLookAt::Disable);
}

void CatLookAt::Enable(float toleranceOverride) {
    m_trackingTolerance = toleranceOverride != 0 ? toleranceOverride : m_initialTrackingTolerance;
    m_isDisabled = false;
}

void CatLookAt::OnCreate() {
    // Saves the authored value before an override in Enable takes its place.
    m_initialTrackingTolerance = m_trackingTolerance;
}

void CatLookAt::OnFirstFrame() {
    // Kept for the axes of the limits, whereas the cone in IsInLimit follows the neck as it moves.
    if (m_neckJoint) m_trackingClampFwd = m_neckJoint->Up();
}

void CatLookAt::OnUpdate() {
    // A delegate replaces the authored target even when it returns null, which lets the tracking
    // fade out.
    if (m_lookAtTargDelegate) m_trackTarget = m_lookAtTargDelegate();
}

void CatLookAt::OnLateUpdate() {
    if (!m_headJoint || !m_neckJoint || !m_eyeLeft || !m_eyeRight) return;
    // Without a target the work goes on until a fade out has ended.
    if (!m_trackTarget && m_currentTrackState == TrackState::AWAITING_TRACKING) return;

    // Read before DoTracking writes to the bones, or the blend would start from an already turned
    // pose.
    m_animationRotations = {m_headJoint->Rotation(), m_eyeLeft->Rotation(), m_eyeRight->Rotation()};
    if (m_trackTarget) {
        m_trackingRotations = {LookAtRotation(*m_headJoint, m_headRotConstraints),
                               LookAtRotation(*m_eyeLeft, m_eyeRotConstraints),
                               LookAtRotation(*m_eyeRight, m_eyeRotConstraints)};
    }
    UpdateState();
    DoTracking();
}

Quat CatLookAt::LookAtRotation(const SceneObject& bone, const RotationConstraints& limits) const {
    const Vec3 toTarget = m_trackTarget->Position() - bone.Position();
    const Quat rotation = bone.Rotation();
    // The limits' axes are those of a cat that faces +Z, turned to where this one's neck pointed at first.
    const Vec3 pitchAxis = glm::cross(Maths::Up, m_trackingClampFwd);
    const Vec3 yawAxis = glm::cross(m_trackingClampFwd, pitchAxis);

    // Measured from the animated forward direction, so the limits are relative to the animation.
    // With the default limits a yaw of 50 degrees is cut to 30 for the head and to 45 for an eye.
    const float yaw = SignedAngleAbout(yawAxis, bone.Forward(), toTarget);
    const Quat yawed = Maths::AngleAxis(std::clamp(yaw, limits.LeftExtent, limits.RightExtent), bone.Up()) * rotation;

    // A turn about the right axis lowers the nose, and the limits count upwards.
    const Vec3 right = yawed * Maths::Right;
    // An angle of 60 about the right axis gives -60 here, which the head's default limit cuts to
    // -40; the sign is turned back below for a turn of 40.
    const float up = -SignedAngleAbout(right, yawed * Maths::Forward, toTarget);
    return Maths::AngleAxis(-std::clamp(up, limits.DownExtent, limits.UpExtent), right) * yawed;
}

bool CatLookAt::IsInLimit() const {
    if (m_isDisabled || !m_trackTarget || !m_trackingRotations) return false;
    // Tests the clamped aim of the head, not the direction of the target itself. A tolerance of
    // 0.2 asks for a dot product above 0.8, a cone of about 37 degrees around the neck's
    // direction.
    return glm::dot(m_trackingRotations->front() * Maths::Forward, m_neckJoint->Up()) > 1 - m_trackingTolerance;
}

void CatLookAt::UpdateState() {
    using enum TrackState;
    switch (m_currentTrackState) {
        case AWAITING_TRACKING:
            if (IsInLimit()) m_currentTrackState = TRACKING_IN;
            break;
        case TRACKING_IN:
            if (!IsInLimit()) m_currentTrackState = TRACKING_OUT;
            if (m_trackTime >= m_trackInOutDuration) m_currentTrackState = TRACKING;
            break;
        case TRACKING:
            if (!IsInLimit()) m_currentTrackState = TRACKING_OUT;
            break;
        case TRACKING_OUT:
            // A fade out runs to its end even if the target comes back meanwhile; tracking can
            // start again from the waiting state.
            if (m_trackTime <= 0) m_currentTrackState = AWAITING_TRACKING;
            break;
    }
}

void CatLookAt::DoTracking() {
    using enum TrackState;
    if (m_currentTrackState == AWAITING_TRACKING) return;
    const float goal = m_currentTrackState == TRACKING_OUT ? 0 : m_trackInOutDuration;
    m_trackTime = m_currentTrackState == TRACKING ? goal : Maths::MoveTowards(m_trackTime, goal, Clock::DeltaTime());

    // With no duration there is nothing to divide by, and the tracking pose applies in full.
    const float head = m_trackInOutDuration > 0 ? m_trackTime / m_trackInOutDuration : 1;
    // The eyes lead the head: with the defaults of 0.3 seconds and a factor of 2 they arrive at
    // 0.15 seconds, when the head is halfway.
    const float eyes = Maths::Clamp01(head * m_eyeTrackSpeedMult);
    // Present in every state but the waiting one, since IsInLimit lets tracking begin only once
    // the rotations exist.
    const Rotations& tracking = *m_trackingRotations;
    m_headJoint->SetRotation(glm::slerp(m_animationRotations[0], tracking[0], head));
    m_eyeLeft->SetRotation(glm::slerp(m_animationRotations[1], tracking[1], eyes));
    m_eyeRight->SetRotation(glm::slerp(m_animationRotations[2], tracking[2], eyes));
}
