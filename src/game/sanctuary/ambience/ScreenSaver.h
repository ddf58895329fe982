#pragma once

#include "engine/scene/Component.h"

/// Sends the HUD away once the player has stayed on the home screen for a while, and brings it back at the next tap.
class ScreenSaver : public Component {
public:
    static void Describe(Type<ScreenSaver>& type);

protected:
    void OnCreate() override;

private:
    /// Counts from the start while the home screen is on top, and stops otherwise.
    void Restart();
    Routine Countdown();
    void SetSaving(bool saving);

    float m_countdownLengthSeconds = 20;
    RoutineHandle m_countdown;
    bool m_isSaving = false;
};
