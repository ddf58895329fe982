#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::UI {

/// Shows the measured frame rate in the text of its object.
class FPSCounter : public Component {
public:
    static void Describe(Type<FPSCounter>& type);

    bool IsEnabled() const { return Object().IsActiveSelf(); }
    void ToggleDisplay(bool value) { Object().SetActive(value); }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    /// Seconds between readings.
    float m_updateFrequency = 0.5f;

    double m_lastTime = 0;
    double m_nextTime = 0;
    int m_frameCount = 0;
};

}  // namespace Ombrel::UI
