#pragma once

#include "engine/async/Curve.h"
#include "engine/async/Tween.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

class Camera;
class ScrollView;

/// One end of the saga map. Its `cameraBounds` gives how far the camera may go that way.
class SagaMapArcBookend : public Component {
public:
    static void Describe(Type<SagaMapArcBookend>& type);

    float BoundsX() const;

private:
    Handle<SceneObject> m_cameraBounds;
};

/// Turns a horizontal scroll view over the whole screen into the map camera's travel between the two bookends. The
/// content is as wide as that travel looks on screen, so that a drag moves the land with the finger; a point that the
/// map focuses on comes to rest `cameraPositionOffset` of the screen's width from the left edge, or, on a screen
/// narrower than 16:9, nearer `narrowCameraPositionOffset`, its place on one of 4:3, where the node's panel on the
/// right takes more of the width and the path ahead needs the room left of it. Read from the right, the panel stands on
/// the left and the point rests as far from the right edge.
class CameraScrollComponent : public Component {
public:
    static void Describe(Type<CameraScrollComponent>& type);

    /// With the scroll view's normalised position.
    void OnScroll(Vec2 position);
    /// Takes the travel from where the two bookends stand now, for a map whose islands were laid out after loading.
    void ReadBookends();
    /// Tweens there, or jumps; an instant move gives no tween.
    Tween ScrollToPoint(Vec3 target, bool instant, float scrollTime);
    /// Jumps to `startingOffset` short of the point, then glides over the rest.
    Tween ScrollFixedDistance(Vec3 target, float scrollTime, float startingOffset);
    /// Of a world x along the travel, 0 at the start bookend and 1 at the end one.
    float GetNormalisedPosition(float x) const;
    /// The scroll position that brings a point to its resting place on screen, within 0..1.
    float TargetOf(Vec3 point) const;
    /// Sizes the scroll content to the screen as it is now; the screen calls it on entry.
    void Measure();

    const Handle<Camera>& MapCamera() const { return m_camera; }

    Event<> OnCameraScroll;

private:
    void OnCreate() override;
    float CameraPositionOffset() const;

    Handle<ScrollView> m_scrollRect;
    Handle<Camera> m_camera;
    Handle<SagaMapArcBookend> m_startBookend, m_endBookend;
    float m_cameraPositionOffset = 0.33f;
    float m_narrowCameraPositionOffset = 0.33f;
    Curve m_unlockFlowEase = Curve(Ease::InOutSine);

    float m_leftCameraBoundsPosX = 0, m_rightCameraBoundsPosX = 0, m_cameraMovementWidth = 0;
    /// In canvas units: how far the content scrolls, and how wide the view over it is.
    float m_screenSpaceMovementWidth = 0, m_viewWidth = 0;
};
