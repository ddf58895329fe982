#pragma once

#include "engine/scene/Component.h"

/// Blinks two groups of decoration lights in turn, for as long as it is enabled.
class ChristmasLights : public Component {
public:
    static void Describe(Type<ChristmasLights>& type);

protected:
    void OnEnable() override { StartRoutine(Blink()); }
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine Blink();

    std::vector<Handle<SceneObject>> m_lightGroupA, m_lightGroupB;
    float m_swapDelaySeconds = 1;
};
