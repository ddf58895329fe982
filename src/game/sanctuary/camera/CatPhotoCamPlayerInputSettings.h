#pragma once

#include "engine/scene/Component.h"

class VirtualCamera;

/// A photo camera, and how far the player may pan it, turn it and move it in and out. The camera starts switched off.
class CatPhotoCamPlayerInputSettings : public Component {
public:
    static void Describe(Type<CatPhotoCamPlayerInputSettings>& type);

    /// The camera follows and looks at the target, or at its own look-at point if it has one.
    void EnableCamera(bool enable, Handle<SceneObject> target) const;

    const Handle<VirtualCamera>& Camera() const { return m_camera; }
    const Handle<SceneObject>& CameraLookAtPoint() const { return m_cameraLookAtPoint; }

    float MinPanningX = -5, MaxPanningX = 5;
    float MinPanningY = -1, MaxPanningY = 3;
    float MinRotationY = 0.31f, MaxRotationY = 10;
    float MinZ = -5, MaxZ = 5.5f;

protected:
    void OnCreate() override;

private:
    Handle<VirtualCamera> m_camera;
    Handle<SceneObject> m_cameraLookAtPoint;
};
