/*
 * Works out a camera's shot for a frame and mixes two shots. Track moves target groups, places the
 * object, turns it and then reads the pose; each step uses what the one before left behind, so
 * their order matters. Enabled cameras join the roster that CameraBrain chooses from.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/assets/Type.h"
#include "engine/camera/CameraParts.h"
#include "engine/camera/TargetGroup.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(VirtualCamera)

namespace {

/// The share of the way to go in one step, such that a hundredth is left after `damping` seconds.
float Approach(float damping, std::optional<float> seconds) {
    // Equal times cover equal shares at any frame rate: with a damping of 1, a step of 0.5 seconds
    // leaves 0.01^0.5 = 0.1 of the way, and two such steps leave 0.01, as a single step of 1
    // second does.
    return seconds && damping > 0 ? 1 - std::pow(0.01f, *seconds / damping) : 1;
}

template <class Part>
const Part* EnabledPart(const SceneObject& object) {
    const Part* part = object.Peek<Part>();
    return part && part->IsEnabled() ? part : nullptr;
}

/// No focus at all is taken as the other's with a lens that blurs nothing.
std::optional<DepthOfField> BlendFocus(std::optional<DepthOfField> from, std::optional<DepthOfField> to, float share) {
    if (!from && !to) return std::nullopt;
    // Borrowing the other's distance and aperture leaves only the focal length to change, from 0
    // here and to 0 below.
    if (!from) from = {to->focusDistance, to->aperture, 0};
    if (!to) to = {from->focusDistance, from->aperture, 0};
    return DepthOfField{Maths::Lerp(from->focusDistance, to->focusDistance, share),
                        Maths::Lerp(from->aperture, to->aperture, share),
                        Maths::Lerp(from->focalLength, to->focalLength, share)};
}

}  // namespace

CameraPose CameraPose::Blend(const CameraPose& from, const CameraPose& to, float share) {
    // Angle by angle, because the shortest arc between two level views would tilt the horizon on the way.
    const Vec3 start = Maths::ToEuler(from.rotation);
    const Vec3 end = Maths::ToEuler(to.rotation);
    // Signed differences take the short way round: from 350 to 10 degrees is a turn of 20, not of
    // -340.
    const Vec3 turn(Maths::DeltaAngle(start.x, end.x), Maths::DeltaAngle(start.y, end.y),
                    Maths::DeltaAngle(start.z, end.z));
    return {glm::mix(from.position, to.position, share), Maths::FromEuler(start + turn * share),
            glm::mix(from.fieldOfView, to.fieldOfView, share), BlendFocus(from.focus, to.focus, share)};
}

void VirtualCamera::Describe(Type<VirtualCamera>& type) {
    type.Optional("priority", &VirtualCamera::m_priority)
        .Optional("fieldOfView", &VirtualCamera::m_fieldOfView)
        .Optional("follow", &VirtualCamera::m_follow)
        .Optional("lookAt", &VirtualCamera::m_lookAt)
        .Optional("profile", &VirtualCamera::m_profile)
        .Optional("blendTime", &VirtualCamera::m_blendTime);
}

CameraPose VirtualCamera::Track(std::optional<float> seconds) {
    // This comes first because the body and the aim read these targets' positions below.
    for (const auto& target : {m_follow, m_lookAt}) {
        if (auto* group = target ? target->Peek<TargetGroup>() : nullptr) group->MoveToCentre();
    }

    SceneObject& object = Object();
    const auto* body = EnabledPart<ACameraBody>(object);
    if (const auto place = body ? body->Place(m_follow.Get()) : std::nullopt) {
        object.SetPosition(glm::mix(object.Position(), *place, Approach(body->Damping(), seconds)));
    }
    if (m_lookAt) {
        const auto* aim = EnabledPart<CameraAim>(object);
        const Vec3 point = m_lookAt->Position() + m_lookAt->Rotation() * (aim ? aim->TrackedOffset() : Vec3(0));
        // From the point itself there is no direction to look in, so the rotation stays as it was.
        if (point != object.Position()) {
            const Quat towards = Maths::LookRotation(point - object.Position());
            object.SetRotation(glm::slerp(object.Rotation(), towards, Approach(aim ? aim->Damping() : 0, seconds)));
        }
    }

    // The offset goes into the pose alone. On the object, it would feed into the next frame's
    // damping and aim.
    const auto* offset = EnabledPart<CameraOffset>(object);
    return {object.Position() + object.Rotation() * (offset ? offset->Offset() : Vec3(0)), object.Rotation(),
            m_fieldOfView, m_profile ? m_profile->depthOfField : std::nullopt};
}

void VirtualCamera::OnEnable() {
    Roster<VirtualCamera>::Join(this);
}

void VirtualCamera::OnDisable() {
    Roster<VirtualCamera>::Leave(this);
}
