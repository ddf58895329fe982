/*
 * Fades sets of lights and picks which set of a room is on. The manager asks the chosen set to
 * come on and the others to go off; each runs its own tween, whose progress Apply turns into
 * intensities. A set that is going off leaves the shared primary light alone, so it does not
 * disturb the one coming on.
 */
#include "game/sanctuary/ambience/LightCrossfader.h"

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/render/scene/Light.h"

VELMORA_TYPE(LightCrossfader)

void LightCrossfader::LightIntensity::Describe(Type<LightIntensity>& type) {
    type.Required("light", &LightIntensity::Light).Required("intensity", &LightIntensity::Intensity);
}

void LightCrossfader::Describe(Type<LightCrossfader>& type) {
    type.Optional("primaryLight", &LightCrossfader::m_primaryLight)
        .Optional("primaryLightIntensity", &LightCrossfader::m_primaryLightIntensity)
        .Optional("lights", &LightCrossfader::m_lights)
        .Optional("targetFadeTime", &LightCrossfader::m_targetFadeTime)
        .Optional("targetFadeCurve", &LightCrossfader::m_targetFadeCurve);
}

void LightCrossfader::Fade(bool setOn, bool instant) {
    // An instant call passes even when the state already matches, which lets the first frame force
    // the lights into place.
    if (m_animating || (m_targetSetOn == setOn && !instant)) return;
    m_targetSetOn = setOn;
    const float end = setOn ? 1 : 0;
    if (instant) {
        Apply(end);
        Object().SetActive(setOn);
        return;
    }

    Object().SetActive(true);
    m_animating = true;
    if (m_primaryLight) m_prevPrimaryLightIntensity = m_primaryLight->Intensity();
    Tween::Value(this, 1 - end, end, m_targetFadeTime, [this](float progress) { Apply(progress); })
        .SetEase(m_targetFadeCurve)
        .OnComplete([this] {
            m_animating = false;
            // A set that fades out stays active until here, so that its dimming can be seen.
            Object().SetActive(m_targetSetOn);
        });
}

void LightCrossfader::Apply(float progress) const {
    if (m_targetSetOn && m_primaryLight) {
        // From a previous 0.4 to a target of 1, progress 0.5 gives 0.7. An instant switch passes 1
        // and lands on the target.
        m_primaryLight->SetIntensity(Maths::Lerp(m_prevPrimaryLightIntensity, m_primaryLightIntensity, progress));
    }
    for (const LightIntensity& light : m_lights)
        light.Light->SetIntensity(Maths::Lerp(0.0f, light.Intensity, progress));
}

VELMORA_TYPE(LightCrossfaderManager)

void LightCrossfaderManager::Describe(Type<LightCrossfaderManager>& type) {
    type.Required("lights", &LightCrossfaderManager::m_lights);
}

void LightCrossfaderManager::SetSceneLighting(SceneName scene, bool instant) const {
    for (size_t i = 0; i < m_lights.size(); ++i) {
        // For Profile, entry 1 comes on and the others go off; empty entries are skipped.
        if (m_lights[i]) m_lights[i]->Fade(i == static_cast<size_t>(scene), instant);
    }
}
