/*
 * The scene's camera is placed at a target's position and rotation, either at once or by a
 * coroutine that eases it there. Requests by named position are turned into one of two authored
 * targets and go through `MoveCamToTransform`, as do direct ones. The component publishes itself
 * in `GameContext` when enabled, so it can be reached there only after that.
 */
#include "game/sanctuary/camera/SanctuaryCameraManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/render/scene/Camera.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"

VELMORA_TYPE(SanctuaryCameraManager)

void SanctuaryCameraManager::Describe(Type<SanctuaryCameraManager>& type) {
    type.Required("camera", &SanctuaryCameraManager::m_camera)
        .Optional("camLerpTime", &SanctuaryCameraManager::m_camLerpTime)
        .Optional("cameraLerpSpeedCurve", &SanctuaryCameraManager::m_cameraLerpSpeedCurve)
        .Required("defaultSanctuaryCamera", &SanctuaryCameraManager::m_defaultSanctuaryCamera)
        .Required("editSanctuaryCameraPos", &SanctuaryCameraManager::m_editSanctuaryCameraPos);
}

void SanctuaryCameraManager::OnEnable() {
    GameContext::Instance()->SanctuaryCameraManager = this;
}

void SanctuaryCameraManager::SetCameraPosition(SanctuaryCameraPositions position, bool doLerp) {
    if (position == SanctuaryCameraPositions::Default) MoveCamToTransform(m_defaultSanctuaryCamera, doLerp);
    if (position == SanctuaryCameraPositions::PropEditScreen) MoveCamToTransform(m_editSanctuaryCameraPos, doLerp);
}

void SanctuaryCameraManager::MoveCamToTransform(Handle<SceneObject> target, bool lerpPos) {
    if (lerpPos) {
        // The target's pose is read once, here: if the target moves during the ease, the camera
        // still goes to the old place.
        CoroutineManager::Instance()->StartRoutine(AnimateToPosition(target->Position(), target->EulerAngles()));
        return;
    }
    m_camera->Object().SetPosition(target->Position());
    m_camera->Object().SetRotation(target->Rotation());
}

Routine SanctuaryCameraManager::AnimateToPosition(Vec3 position, Vec3 eulerAngles, std::function<void()> callback) {
    const Handle<SceneObject> camera = &m_camera->Object();
    // The starting pose is captured once, so each step blends from the same start and not from the
    // previous step's result.
    const auto place = [=, start = camera->Position(), startRotation = camera->Rotation()](float progress) {
        camera->SetPosition(glm::mix(start, position, progress));
        camera->SetRotation(glm::slerp(startRotation, Maths::FromEuler(eulerAngles), progress));
    };
    {
        // The inner block ends this scope as soon as the tween is over, so the callback already
        // runs outside it.
        const EnableInputScope blockInput(false, "Sanctuary Camera, Lerp to pos");
        co_await Tween::Run(camera.Get(), m_camLerpTime, place).SetEase(m_cameraLerpSpeedCurve);
    }
    if (callback) callback();
    // An authored curve need not end on 1.
    if (camera) place(1);
}
