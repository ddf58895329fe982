/*
 * The photo camera's object is switched off on creation, and `EnableCamera` later switches it on
 * with a target to follow and look at, or off with both cleared.
 */
#include "game/sanctuary/camera/CatPhotoCamPlayerInputSettings.h"

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"

VELMORA_TYPE(CatPhotoCamPlayerInputSettings)

void CatPhotoCamPlayerInputSettings::Describe(Type<CatPhotoCamPlayerInputSettings>& type) {
    using Settings = CatPhotoCamPlayerInputSettings;
    type.Required("camera", &Settings::m_camera)
        .Optional("cameraLookAtPoint", &Settings::m_cameraLookAtPoint)
        .Optional("minPanningX", &Settings::MinPanningX)
        .Optional("maxPanningX", &Settings::MaxPanningX)
        .Optional("minPanningY", &Settings::MinPanningY)
        .Optional("maxPanningY", &Settings::MaxPanningY)
        .Optional("minRotationY", &Settings::MinRotationY)
        .Optional("maxRotationY", &Settings::MaxRotationY)
        .Optional("minZ", &Settings::MinZ)
        .Optional("maxZ", &Settings::MaxZ);
}

void CatPhotoCamPlayerInputSettings::OnCreate() {
    m_camera->Object().SetActive(false);
}

void CatPhotoCamPlayerInputSettings::EnableCamera(bool enable, Handle<SceneObject> target) const {
    m_camera->Object().SetActive(enable);
    if (m_cameraLookAtPoint) target = m_cameraLookAtPoint;
    // The camera is already on at this point, so without a target it keeps whatever it followed
    // before. Switching off never stops here: it goes on to clear both handles, so that the camera
    // does not hold on to an old target.
    if (enable && !target) return;
    m_camera->SetFollow(enable ? target : nullptr);
    m_camera->SetLookAt(enable ? target : nullptr);
}
