#pragma once

#include "lib/core/Singleton.h"

class EventSystem;

/// The switch that lets touches reach the interface. Hold an `EnableInputScope` rather than throwing it yourself.
class InputManager : public Ombrel::Core::SceneSingleton<InputManager> {
public:
    static void Describe(Type<InputManager>& type);

    bool InputEnabled() const;
    void EnableInput(bool enable);

private:
    Handle<EventSystem> m_eventSystem;
};
