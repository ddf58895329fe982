/*
 * Switches the event system on and off, and reports the state of that switch rather than the scope
 * counts that normally drive it.
 */
#include "game/app/input/InputManager.h"

#include "engine/assets/Type.h"
#include "engine/canvas/events/EventSystem.h"

VELMORA_TYPE(InputManager)

void InputManager::Describe(Type<InputManager>& type) {
    type.Required("eventSystem", &InputManager::m_eventSystem);
}

bool InputManager::InputEnabled() const {
    // Without an event system, input reads as off.
    return m_eventSystem && m_eventSystem->IsEnabled();
}

void InputManager::EnableInput(bool enable) {
    if (m_eventSystem) m_eventSystem->SetEnabled(enable);
}
