/*
 * Links a scroll view's horizontal position, 0 to 1, to a camera sliding along x between two
 * bookends. ReadBookends supplies the world limits that the other methods build on, so it runs on
 * creation and must run before Measure whenever the bookends move. Dragging reaches the camera
 * through OnScroll, while ScrollToPoint asks TargetOf for a position and drives the scroll view
 * and the camera together.
 */
#include "game/progression/map/CameraScrollComponent.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/render/scene/Camera.h"
#include "game/sanctuary/camera/AspectRatioRules.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(SagaMapArcBookend)
VELMORA_TYPE(CameraScrollComponent)

void SagaMapArcBookend::Describe(Type<SagaMapArcBookend>& type) {
    type.Required("cameraBounds", &SagaMapArcBookend::m_cameraBounds);
}

float SagaMapArcBookend::BoundsX() const {
    return m_cameraBounds->Position().x;
}

void CameraScrollComponent::Describe(Type<CameraScrollComponent>& type) {
    type.Required("scrollRect", &CameraScrollComponent::m_scrollRect)
        .Required("camera", &CameraScrollComponent::m_camera)
        .Required("startBookend", &CameraScrollComponent::m_startBookend)
        .Required("endBookend", &CameraScrollComponent::m_endBookend)
        .Optional("cameraPositionOffset", &CameraScrollComponent::m_cameraPositionOffset)
        .Optional("narrowCameraPositionOffset", &CameraScrollComponent::m_narrowCameraPositionOffset)
        .Optional("unlockFlowEase", &CameraScrollComponent::m_unlockFlowEase);
}

void CameraScrollComponent::OnCreate() {
    ReadBookends();
    m_scrollRect->OnValueChanged.Subscribe(this, &CameraScrollComponent::OnScroll);
}

void CameraScrollComponent::ReadBookends() {
    m_leftCameraBoundsPosX = m_startBookend->BoundsX();
    m_rightCameraBoundsPosX = m_endBookend->BoundsX();
    // The lower limit keeps the division in GetNormalisedPosition valid when the bookends
    // coincide.
    m_cameraMovementWidth = std::max(m_rightCameraBoundsPosX - m_leftCameraBoundsPosX, 0.001f);
}

void CameraScrollComponent::Measure() {
    // How far apart the two ends look on the ground ahead of the camera, both at the same depth.
    const Vec3 start = m_camera->Object().Position();
    const Vec3 forward = m_camera->Object().Forward();
    // Distance along the view direction to the plane y = 0: at height 10 with forward.y = -0.5 it
    // is 20. A camera that looks level or upwards never meets the ground, so a fixed distance
    // stands in.
    const float toGround = forward.y < -0.01f ? start.y / -forward.y : 60.0f;
    const Vec3 left(m_leftCameraBoundsPosX, start.y, start.z);
    const Vec3 right(m_rightCameraBoundsPosX, start.y, start.z);
    const Vec3 ahead = forward * toGround;
    const float pixels = m_camera->WorldToScreenPoint(right + ahead).x - m_camera->WorldToScreenPoint(left + ahead).x;
    const Canvas* canvas = Canvas::RootOf(m_scrollRect->Object());
    // Screen pixels become canvas units: 2,000 pixels at a scale factor of 2 are 1,000 units.
    const float unitsPerPixel = canvas ? 1.0f / canvas->ScaleFactor() : 1.0f;
    m_viewWidth = m_scrollRect->Viewport().Size().x;
    m_screenSpaceMovementWidth = std::max(pixels * unitsPerPixel, 1.0f);
    // A scroll view travels its content's width less its viewport's, so the view is added: 1,000
    // units of travel under a view of 400 need 1,400.
    m_scrollRect->Content().SetSize(Horizontal, m_screenSpaceMovementWidth + m_viewWidth);
}

void CameraScrollComponent::OnScroll(Vec2 position) {
    // Clamped so that overscroll cannot carry the camera past a bookend. With bounds -10 and 30,
    // position 0.25 puts it at x = 0.
    const float x = glm::mix(m_leftCameraBoundsPosX, m_rightCameraBoundsPosX, Maths::Clamp01(position.x));
    const Vec3 camera = m_camera->Object().Position();
    m_camera->Object().SetPosition(Vec3(x, camera.y, camera.z));
    OnCameraScroll.Raise();
}

// Not clamped: with bounds -10 and 30, x = 40 gives 1.25. TargetOf does the clamping for its
// callers.
float CameraScrollComponent::GetNormalisedPosition(float x) const {
    return (x - m_leftCameraBoundsPosX) / m_cameraMovementWidth;
}

float CameraScrollComponent::TargetOf(Vec3 point) const {
    // The camera only slides along x, so a point's place across the view moves in step with it: at the point's own
    // depth, one unit of world is `perUnit` of the view's width. The camera stands where that puts the point at the
    // offset.
    const float here = m_camera->WorldToViewportPoint(point).x;
    const float perUnit = m_camera->WorldToViewportPoint(point + Vec3(1, 0, 0)).x - here;
    // With no usable scale the division below would blow up, so the camera simply lines up with
    // the point's x.
    if (perUnit <= 1e-6f) return Maths::Clamp01(GetNormalisedPosition(point.x));
    // Takes the camera's own x as the middle of the view, 0.5. For a point at x = 12, an offset of
    // 0.33 and 0.05 of the view per unit, the camera goes to 12 + 0.17 / 0.05 = 15.4. Near a
    // bookend the clamp wins and the point rests elsewhere.
    const float cameraX = point.x + (0.5f - CameraPositionOffset()) / perUnit;
    return Maths::Clamp01(GetNormalisedPosition(cameraX));
}

float CameraScrollComponent::CameraPositionOffset() const {
    const float offset = Maths::Lerp(m_narrowCameraPositionOffset, m_cameraPositionOffset, ScreenWideness());
    // Read from the right, the node's panel stands on the left, so the point rests as far from the right edge.
    const bool rightToLeft =
        LocalisationManager::Instance()->GlobalBidiMode() == Ombrel::Localisation::BidiMode::RightToLeft;
    return rightToLeft ? 1 - offset : offset;
}

Tween CameraScrollComponent::ScrollToPoint(Vec3 target, bool instant, float scrollTime) {
    const float t = TargetOf(target);
    if (instant || scrollTime <= 0) {
        // Ends any leftover glide, which would otherwise carry the view away from the target.
        // OnScroll is then called directly, so the camera is in place on return.
        m_scrollRect->StopMovement();
        m_scrollRect->SetNormalisedPosition(Horizontal, t);
        OnScroll(Vec2(t, 0));
        return {};
    }
    m_scrollRect->StopMovement();
    const Handle<ScrollView> scroll = m_scrollRect;
    // The end position was worked out above and stays fixed; bookends read again during the tween
    // do not change it.
    return Tween::To(
               this, [scroll] { return scroll->NormalisedPosition(Horizontal); },
               [this, scroll](float p) {
                   scroll->SetNormalisedPosition(Horizontal, p);
                   OnScroll(Vec2(p, 0));
               },
               t, scrollTime)
        .SetEase(m_unlockFlowEase);
}

Tween CameraScrollComponent::ScrollFixedDistance(Vec3 target, float scrollTime, float startingOffset) {
    // The jump comes first because the tween starts from the scroll view's current position. For a
    // target at x = 20 and an offset of 5 it starts from the resting place of x = 15; a negative
    // offset starts from the other side.
    ScrollToPoint(target - Vec3(startingOffset, 0, 0), true, 0);
    return ScrollToPoint(target, false, scrollTime);
}
