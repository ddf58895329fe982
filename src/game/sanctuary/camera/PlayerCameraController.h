#pragma once

#include "engine/scene/Component.h"

class AspectRatioCameraComponent;
class Camera;
class SanctuaryRoomScreen;
struct Touch;

/// Lets the player pan the home view with one finger and pinch it nearer, without ever seeing past the room's bounds.
/// It moves the current room's default virtual camera, which the scene's camera follows, and is enabled only while the
/// home screen is the view on top.
class PlayerCameraController : public Component {
public:
    static void Describe(Type<PlayerCameraController>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void RefreshEnabled();
    /// In world units.
    Vec3 Pan(const Touch& touch) const;
    Vec3 Pinch(const Touch& first, const Touch& second) const;
    Vec3 Clamp(Vec3 position, const SanctuaryRoomScreen& room) const;

    Handle<Camera> m_camera;
    /// Says where the view starts, which is as far back as it goes.
    Handle<AspectRatioCameraComponent> m_aspectRatio;
    /// World units for a finger's travel across the whole screen.
    float m_cameraMovePerScreen = 45;
    /// As near as it comes.
    float m_maxZPos = -16.8f;
};
