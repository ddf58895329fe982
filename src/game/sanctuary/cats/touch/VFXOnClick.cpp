/*
 * Turns the first touch into petting: a burst and a sound where it lands, a trail and a looping
 * sound while it strokes, and optionally another burst after a long press. OnUpdate passes the
 * touch to OnDown, OnDrag and OnUp, which test it against the cat's colliders by way of
 * CameraPixel. Cats share the count catsHeld, so a hold that OnDown begins has to end through
 * LetGo, which takes it off again.
 */
#include "game/sanctuary/cats/touch/VFXOnClick.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/scene/Camera.h"
#include "game/app/input/InputManager.h"
#include "game/sanctuary/cats/touch/CatTapVFX.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

constexpr float Reach = 200;

Resettable<int> catsHeld;

}  // namespace

VELMORA_TYPE(VFXOnClick)

void VFXOnClick::Describe(Type<VFXOnClick>& type) {
    type.Optional("camera", &VFXOnClick::m_camera)
        .Optional("catTapVFX", &VFXOnClick::m_catTapVFX)
        .Optional("raycastMask", &VFXOnClick::m_raycastMask)
        .Optional("validScreenList", &VFXOnClick::m_validScreenList)
        .Optional("distanceFromCamera", &VFXOnClick::m_distanceFromCamera)
        .Optional("onTapVFXActive", &VFXOnClick::m_onTapVFXActive)
        .Optional("onDragVFXActive", &VFXOnClick::m_onDragVFXActive)
        .Optional("onMouseUpPlayVFX", &VFXOnClick::m_onMouseUpPlayVFX)
        .Optional("timeToPlayMouseUpVFX", &VFXOnClick::m_timeToPlayMouseUpVFX)
        .Required("colliders", &VFXOnClick::m_colliders)
        .Optional("onMouseDownSFX", &VFXOnClick::m_onMouseDownSFX)
        .Names("sound")
        .Optional("onMouseHeldSFX", &VFXOnClick::m_onMouseHeldSFX)
        .Names("sound")
        .Optional("onMouseUpSFX", &VFXOnClick::m_onMouseUpSFX)
        .Names("sound");
}

bool VFXOnClick::IsAnyCatHeld() {
    return *catsHeld > 0;
}

// A hold in progress ends at the next update, when HandlesTouches returns false.
void VFXOnClick::CanPet(bool canPet) {
    m_canPet = canPet;
    ListUtils::SetActive(m_colliders, canPet);
}

bool VFXOnClick::HandlesTouches() const {
    if (!m_canPet || !m_camera || !FlowManager::Instance()) return false;
    if (InputManager::Exists() && !InputManager::Instance()->InputEnabled()) return false;
    // An empty list matches no screen, so such a cat takes no touches.
    return ListUtils::ContainsValue(m_validScreenList, FlowManager::Instance()->CurrentViewName());
}

void VFXOnClick::OnUpdate() {
    // A hold also ends here when the screen changes or input is disabled. OnUp is bypassed, so
    // there is no closing burst or sound.
    if (Input::Touches().empty() || !HandlesTouches()) return LetGo();
    const Touch& touch = Input::Touches().front();
    if (touch.isEmulatedPinch) return;
    if (touch.phase == TouchPhase::Began) OnDown(touch.position);
    if (touch.phase == TouchPhase::Moved) OnDrag(touch.position);
    if (touch.IsOver()) OnUp(touch.position);
}

// Converts a screen position to a pixel of the cat's camera, which may be shown inside a picture
// on the canvas. The result is empty when other UI covers the position.
std::optional<Vec2> VFXOnClick::CameraPixel(Vec2 pos) const {
    const auto graphics = EventSystem::GraphicsAt(pos);
    // With no UI under the finger, the screen position is used as the camera's pixel.
    if (graphics.empty()) return pos;
    const SceneObject& topmost = *graphics.front();
    const auto images = UI3DCamera::ImagesShowing(*m_camera);
    for (auto image = images.rbegin(); image != images.rend(); ++image) {
        SceneObject& picture = (*image)->Object();
        // What lies behind the picture, such as its panel, may catch touches; what lies over it keeps them.
        if (!topmost.IsWithin(picture) && !picture.IsWithin(topmost)) continue;
        const Rect rect = RectTransform::Of(picture).ScreenRect();
        // For a picture at (100, 50) of 400 by 200, a touch at (300, 100) gives (0.5, 0.25); a
        // camera of 800 by 400 then gets pixel (400, 100).
        const Vec2 viewport = (pos - Vec2(rect.x, rect.y)) / Vec2(rect.width, rect.height);
        // The topmost graphic can be a panel larger than the picture, so the touch may lie outside
        // the picture itself.
        if (glm::any(glm::lessThan(viewport, Vec2(0))) || glm::any(glm::greaterThan(viewport, Vec2(1)))) continue;
        return viewport * m_camera->Size().ToVec2();
    }
    return std::nullopt;
}

bool VFXOnClick::IsPositionHitting(Vec2 pos) const {
    const auto pixel = CameraPixel(pos);
    if (!pixel) return false;
    const auto hit = Physics::Raycast(m_camera->ScreenPointToRay(*pixel), Reach, m_raycastMask);
    return hit && ListUtils::ContainsValue(m_colliders, hit->collider);
}

void VFXOnClick::Aim(Vec2 pos) {
    if (const auto pixel = CameraPixel(pos)) {
        // Effects sit at a fixed depth in front of the camera, not on the surface that was hit.
        // Without a pixel the last target stays.
        m_lastTargetPos = m_camera->ScreenToWorldPoint(Vec3(*pixel, m_distanceFromCamera));
    }
}

void VFXOnClick::PlayTap(const std::string& sound) const {
    if (m_catTapVFX) m_catTapVFX->PlayTapEffect(m_lastTargetPos);
    if (!sound.empty() && AudioManager::Exists()) AudioManager::Instance()->PlayOneShot(sound);
}

bool VFXOnClick::OnDown(Vec2 pos) {
    if (!IsPositionHitting(pos)) return false;
    // The flag guards the count, so a second landing without a release adds nothing.
    if (!std::exchange(m_isHeld, true)) ++*catsHeld;
    // With a setting of 0.5, a press at time 10 counts as long from 10.5 on.
    m_targetTime = Clock::Time() + m_timeToPlayMouseUpVFX;
    // Aiming comes first because the burst and the trail both start at m_lastTargetPos.
    Aim(pos);
    if (m_onTapVFXActive) PlayTap(m_onMouseDownSFX);
    if (m_onDragVFXActive) {
        if (m_catTapVFX) m_catTapVFX->StartTrail(m_lastTargetPos);
        // The loop is created on the first hold and kept; later holds start the same instance
        // again after LetGo has stopped it.
        if (!m_onHeldSFXInstance && !m_onMouseHeldSFX.empty() && AudioManager::Exists()) {
            m_onHeldSFXInstance = AudioManager::Instance()->PlayLoop(m_onMouseHeldSFX);
        } else {
            m_onHeldSFXInstance.Start();
        }
    }
    return true;
}

void VFXOnClick::OnDrag(Vec2 pos) {
    // A finger that strays off the cat leaves the trail where it was but does not end the hold, so
    // stroking resumes when it returns.
    if (!m_isHeld || !IsPositionHitting(pos)) return;
    Aim(pos);
    if (m_onDragVFXActive && m_catTapVFX) m_catTapVFX->DragTrail(m_lastTargetPos);
}

void VFXOnClick::OnUp(Vec2 pos) {
    // Read before LetGo, which clears m_isHeld.
    const bool wasLongPress = m_isHeld && Clock::Time() >= m_targetTime;
    LetGo();
    // The finger must still be on the cat, but the burst plays at the last aimed position, since
    // nothing aims again here.
    if (wasLongPress && m_onMouseUpPlayVFX && IsPositionHitting(pos)) PlayTap(m_onMouseUpSFX);
}

void VFXOnClick::LetGo() {
    // OnUpdate calls this in every frame without touches, so it must do nothing unless a hold is
    // open; otherwise the shared count would fall below zero.
    if (!std::exchange(m_isHeld, false)) return;
    --*catsHeld;
    if (!m_onDragVFXActive) return;
    if (m_catTapVFX) m_catTapVFX->EndTrail();
    m_onHeldSFXInstance.Stop();
}
