#pragma once

#include "engine/async/Curve.h"
#include "engine/scene/Component.h"

class Light;

/// Fades one set of lights in or out. The sets of a room share a primary light, which takes the intensity of whichever
/// set is coming on.
class LightCrossfader : public Component {
public:
    struct LightIntensity {
        static void Describe(Type<LightIntensity>& type);

        Handle<::Light> Light;
        float Intensity = 1;
    };

    static void Describe(Type<LightCrossfader>& type);

    /// Ignored while a fade is running.
    void Fade(bool setOn, bool instant);
    const std::vector<LightIntensity>& Lights() const { return m_lights; }

private:
    void Apply(float progress) const;

    Handle<Light> m_primaryLight;
    float m_primaryLightIntensity = 1;
    std::vector<LightIntensity> m_lights;
    float m_targetFadeTime = 1;
    Curve m_targetFadeCurve = Ease::OutQuad;

    bool m_targetSetOn = false;
    bool m_animating = false;
    float m_prevPrimaryLightIntensity = 0;
};

/// Switches a room between its everyday lighting and that of a cat's profile.
class LightCrossfaderManager : public Component {
public:
    enum class SceneName { Sanctuary, Profile };

    static void Describe(Type<LightCrossfaderManager>& type);

    void SetSceneLighting(SceneName scene, bool instant) const;

protected:
    void OnFirstFrame() override { SetSceneLighting(SceneName::Sanctuary, true); }

private:
    /// By `SceneName`.
    std::vector<Handle<LightCrossfader>> m_lights;
};
