/*
 * Describes a light's stored fields, derives the volume its shadows cover, and keeps the light in
 * the roster while it is enabled, which is where LightSet finds it.
 */
#include "engine/render/scene/Light.h"

#include "engine/assets/Type.h"
#include "engine/render/Quality.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(Light)

void Light::Describe(Type<Light>& type) {
    type.Optional("kind", &Light::m_kind)
        .Optional("colour", &Light::m_colour)
        .Optional("groundColour", &Light::m_groundColour)
        .Optional("intensity", &Light::m_intensity)
        .Optional("range", &Light::m_range)
        .Optional("cullingMask", &Light::m_cullingMask)
        .Optional("shadowStrength", &Light::m_shadowStrength)
        .Optional("shadowBox", &Light::m_shadowBox)
        .Optional("shadowSoftness", &Light::m_shadowSoftness);
}

ShadowMap::Volume Light::ShadowVolume() const {
    // With shadow detail 1, a softness of 0.5 gives texels of 0.5 / 3, about 0.167; detail 2
    // halves that.
    constexpr float TexelsInAnEdge = 3;
    // Scale is fixed at 1, so scaling the object doesn't resize its shadow box.
    return {glm::inverse(Maths::Compose(Object().Position(), Object().Rotation(), Vec3(1))), m_shadowBox,
            m_shadowSoftness / TexelsInAnEdge / Quality::Current().shadowDetail};
}

void Light::OnEnable() {
    Roster<Light>::Join(this);
}

void Light::OnDisable() {
    Roster<Light>::Leave(this);
    m_shadows = {};
}
