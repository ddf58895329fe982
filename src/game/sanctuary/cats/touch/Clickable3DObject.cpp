/*
 * Casts a ray through the first touch in the frame it begins and invokes the binding if the hit is
 * this object's own collider.
 */
#include "game/sanctuary/cats/touch/Clickable3DObject.h"

#include "engine/assets/Type.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/scene/Camera.h"

VELMORA_TYPE(Clickable3DObject)

void Clickable3DObject::Describe(Type<Clickable3DObject>& type) {
    type.Optional("onClickEvent", &Clickable3DObject::m_onClickEvent)
        .Optional("raycastMask", &Clickable3DObject::m_raycastMask)
        .Required("collider", &Clickable3DObject::m_collider);
}

void Clickable3DObject::OnUpdate() {
    constexpr float Reach = 200;
    if (Input::Touches().empty()) return;
    const Touch& touch = Input::Touches().front();
    const auto camera = Camera::Main();
    // Only the start of a touch counts, so a resting or moving finger does not fire again.
    if (touch.phase != TouchPhase::Began || touch.isEmulatedPinch || !camera) return;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(touch.position), Reach, m_raycastMask);
    // Another collider on the mask that takes the hit blocks the click.
    if (hit && hit->collider == m_collider) m_onClickEvent.Invoke();
}
