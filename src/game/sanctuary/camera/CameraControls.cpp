/*
 * Both components work afresh each frame in `OnUpdate` and do nothing until their handles are set.
 * One turns a two-finger drag into a single position shared by several dollies. The other places a
 * camera behind the target, at a fixed radius along its own object's forward axis, so turning that
 * object swings the camera round.
 */
#include "game/sanctuary/camera/CameraControls.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/camera/CameraParts.h"
#include "engine/input/Input.h"

VELMORA_TYPE(DollyTouchPanning)

void DollyTouchPanning::Describe(Type<DollyTouchPanning>& type) {
    type.Required("dollyCams", &DollyTouchPanning::m_dollyCams)
        .Optional("strength", &DollyTouchPanning::m_strength)
        .Optional("directional", &DollyTouchPanning::m_directional);
}

void DollyTouchPanning::OnUpdate() {
    const auto touches = Input::Touches();
    if (m_dollyCams.empty() || touches.size() != 2) return;
    if (std::ranges::count(touches, TouchPhase::Moved, &Touch::phase) == 0) return;

    const float pixels = (touches[0].delta.x + touches[1].delta.x) / 2;
    const float move = pixels * (m_directional ? m_strength : -m_strength);
    // The first dolly's position is the base for all, so any that differ snap to it. At strength
    // 0.001, a mean drag of 100 pixels adds 0.1, and 0.95 stops at 1.
    const float position = Maths::Clamp01(m_dollyCams.front()->TrackPosition() + move);
    for (const auto& dolly : m_dollyCams) dolly->SetTrackPosition(position);
}

VELMORA_TYPE(CameraOrbitor)

void CameraOrbitor::Describe(Type<CameraOrbitor>& type) {
    type.Optional("target", &CameraOrbitor::m_target)
        .Optional("radius", &CameraOrbitor::m_radius)
        .Optional("camera", &CameraOrbitor::m_camera);
}

void CameraOrbitor::Init(Handle<SceneObject> target, Handle<SceneObject> attachedCamera) {
    m_target = std::move(target);
    m_camera = std::move(attachedCamera);
    m_radius = glm::distance(m_target->Position(), m_camera->Position());
}

void CameraOrbitor::OnUpdate() {
    if (m_camera && m_target) m_camera->SetPosition(m_target->Position() - Object().Forward() * m_radius);
}
