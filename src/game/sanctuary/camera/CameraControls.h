#pragma once

// Two small ways of moving a camera that any scene may use.

#include "engine/scene/Component.h"

class CameraDolly;

/// Slides cameras along their dolly tracks, together, with a two-finger drag.
class DollyTouchPanning : public Component {
public:
    static void Describe(Type<DollyTouchPanning>& type);

protected:
    void OnUpdate() override;

private:
    std::vector<Handle<CameraDolly>> m_dollyCams;
    /// The share of the track for one pixel.
    float m_strength = 0.001f;
    /// Off, the cameras move against the fingers.
    bool m_directional = true;
};

/// Keeps a camera at a fixed distance from a target, looking at it along this object's forward direction.
class CameraOrbitor : public Component {
public:
    static void Describe(Type<CameraOrbitor>& type);

    /// Their present distance becomes the radius.
    void Init(Handle<SceneObject> target, Handle<SceneObject> attachedCamera);

protected:
    void OnUpdate() override;

private:
    Handle<SceneObject> m_target;
    float m_radius = 0;
    Handle<SceneObject> m_camera;
};
