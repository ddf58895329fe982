/*
 * Shows one of two toasts for a set time and then hides it. Each request starts its own Deliver
 * routine, which holds back while either message object is active; that state is read from the
 * objects themselves, not from a flag. CleanUp ends the routines and hides both objects.
 */
#include "game/photo/studio/PhotoCustomiseMessages.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"

VELMORA_TYPE(PhotoCustomiseMessageDelivery)

void PhotoCustomiseMessageDelivery::Describe(Type<PhotoCustomiseMessageDelivery>& type) {
    using Delivery = PhotoCustomiseMessageDelivery;
    type.Optional("timeBetweenMessages", &Delivery::m_timeBetweenMessages)
        .Optional("messageTime", &Delivery::m_messageTime)
        .Optional("animation", &Delivery::m_animation)
        .Required("requirementsMetMessage", &Delivery::m_requirementsMetMessage)
        .Required("itemRemovedMessage", &Delivery::m_itemRemovedMessage)
        .Method("ShowRequirementMetMessage", &Delivery::ShowRequirementMetMessage)
        .Method("ShowItemRemovedMessage", &Delivery::ShowItemRemovedMessage)
        .Method("CleanUp", &Delivery::CleanUp);
}

bool PhotoCustomiseMessageDelivery::AnyShowing() const {
    return (m_requirementsMetMessage && m_requirementsMetMessage->IsActiveSelf()) ||
           (m_itemRemovedMessage && m_itemRemovedMessage->IsActiveSelf());
}

void PhotoCustomiseMessageDelivery::ShowRequirementMetMessage() {
    m_waiting.push_back(StartRoutine(Deliver(m_requirementsMetMessage)));
}

void PhotoCustomiseMessageDelivery::ShowItemRemovedMessage() {
    m_waiting.push_back(StartRoutine(Deliver(m_itemRemovedMessage)));
}

Routine PhotoCustomiseMessageDelivery::Deliver(Handle<SceneObject> message) {
    // Read before the wait, so that only a toast that had to queue gets the pause. With the
    // default times, one asked for at 0 s shows until 2 s, and another asked for at 0.5 s appears
    // at about 2.15 s.
    const bool wasShowing = AnyShowing();
    co_await WaitWhile([this] { return AnyShowing(); });
    if (wasShowing) co_await WaitSeconds(m_timeBetweenMessages);
    if (!message) co_return;
    message->SetActive(true);
    if (m_animation) m_animation->PlayDefault();
    co_await WaitSeconds(m_messageTime);
    message->SetActive(false);
}

void PhotoCustomiseMessageDelivery::CleanUp() {
    // A routine stopped in mid-show never reaches its own SetActive(false), so both objects are
    // hidden by hand below.
    for (const auto& routine : m_waiting) {
        if (routine) StopRoutine(routine);
    }
    m_waiting.clear();
    if (m_requirementsMetMessage) m_requirementsMetMessage->SetActive(false);
    if (m_itemRemovedMessage) m_itemRemovedMessage->SetActive(false);
}
