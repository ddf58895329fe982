#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

class Camera;
class CatTapVFX;
class Collider;

/// Answers a finger on a cat with effects and sounds, on the views that it lists.
class VFXOnClick : public Component {
public:
    static void Describe(Type<VFXOnClick>& type);

    void SetCamera(Handle<Camera> camera) { m_camera = std::move(camera); }
    void SetCatTapVFX(Handle<CatTapVFX> effect) { m_catTapVFX = std::move(effect); }
    /// Switches the colliders' objects too, so that no other ray hits a cat that cannot be petted.
    void CanPet(bool canPet);
    const std::vector<Handle<Collider>>& Colliders() const { return m_colliders; }
    /// Whether a finger that came down on some cat is still down, so that it strokes the cat rather than the room.
    static bool IsAnyCatHeld();

protected:
    /// Positions are screen pixels. `OnDown` answers whether it hit the cat.
    virtual bool OnDown(Vec2 pos);
    virtual void OnDrag(Vec2 pos);
    virtual void OnUp(Vec2 pos);

    /// From a press on the cat until the finger lifts, or touches stop being handled.
    bool IsHeld() const { return m_isHeld; }

    void OnUpdate() override;
    void OnDisable() override { LetGo(); }

private:
    bool HandlesTouches() const;
    /// A window position as a pixel of what the camera sees: itself in the room, or the spot under it in an interface
    /// picture that shows the camera's drawing, when nothing of the interface lies above that picture there. None
    /// where the interface is in the way.
    std::optional<Vec2> CameraPixel(Vec2 pos) const;
    bool IsPositionHitting(Vec2 pos) const;
    void Aim(Vec2 pos);
    void PlayTap(const std::string& sound) const;
    void LetGo();

    Handle<Camera> m_camera;
    Handle<CatTapVFX> m_catTapVFX;
    LayerMask m_raycastMask;
    std::vector<std::string> m_validScreenList;
    float m_distanceFromCamera = 4;
    bool m_onTapVFXActive = true;
    bool m_onDragVFXActive = true;
    bool m_onMouseUpPlayVFX = true;
    float m_timeToPlayMouseUpVFX = 0.3f;
    std::vector<Handle<Collider>> m_colliders;
    std::string m_onMouseDownSFX, m_onMouseHeldSFX, m_onMouseUpSFX;
    float m_targetTime = 0;
    Vec3 m_lastTargetPos{0};
    bool m_canPet = true;
    bool m_isHeld = false;
    Audio::EventInstance m_onHeldSFXInstance;
};
