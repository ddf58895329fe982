#pragma once

#include "engine/async/Curve.h"
#include "engine/scene/Component.h"

class Camera;

enum class SanctuaryCameraPositions { Default, NUF1, NUF2, PropEditScreen };

/// Moves the scene's camera to a place, at once or with an ease. A live virtual camera overrules it.
class SanctuaryCameraManager : public Component {
public:
    static void Describe(Type<SanctuaryCameraManager>& type);

    /// The tutorial's two positions are its own cameras' business, and do nothing here.
    void SetCameraPosition(SanctuaryCameraPositions position, bool doLerp);
    void MoveCamToTransform(Handle<SceneObject> target, bool lerpPos);
    /// Input is blocked until it arrives.
    Routine AnimateToPosition(Vec3 position, Vec3 eulerAngles, std::function<void()> callback = {});

protected:
    void OnEnable() override;

private:
    Handle<Camera> m_camera;
    float m_camLerpTime = 1;
    Curve m_cameraLerpSpeedCurve = Ease::InOutSine;
    Handle<SceneObject> m_defaultSanctuaryCamera;
    Handle<SceneObject> m_editSanctuaryCameraPos;
};
