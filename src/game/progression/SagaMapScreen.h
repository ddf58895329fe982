#pragma once

#include "game/app/views/VOSKUIScreen.h"

/// The map of chapters and photo tasks.
// TODO(progression): everything but its cameras; register in the `GameContext`.
class SagaMapScreen : public VOSKUIScreen {
public:
    const Handle<Camera>& WorldCamera() const { return m_worldCamera; }
    /// The camera of its interface canvas.
    const Handle<Camera>& UICamera() const { return m_uiCamera; }

private:
    Handle<Camera> m_worldCamera;
    Handle<Camera> m_uiCamera;
};
