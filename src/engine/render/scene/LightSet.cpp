/*
 * Chooses the lights for one layer and publishes them as shader properties. The constructor sorts
 * them by intensity and picks one directional key light; Publish then sums the ambient lights and
 * packs the brightest others as fills.
 */
#include "engine/render/scene/LightSet.h"

#include <algorithm>

#include "engine/render/PropertyBlock.h"
#include "engine/render/scene/Light.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Scenes.h"

namespace {

constexpr int MostFillLights = 4;

/// Without a scene, from all of them.
std::vector<Light*> LightsOn(int layer, const Scene* scene) {
    std::vector<Light*> lights;
    std::ranges::copy_if(Roster<Light>::All(), std::back_inserter(lights), [&](const Light* light) {
        return light->CullingMask().Contains(layer) && (!scene || &light->Object().GetScene() == scene);
    });
    return lights;
}

Vec3 Radiance(const Light& light, Colour colour) {
    return Vec3(colour.ToLinear()) * std::max(light.Intensity(), 0.0f);
}

Vec4 Place(const Light& light) {
    // The last component tells the kinds apart: 0 for a direction towards the light, or one over
    // the range for a position, so 0.1 for a range of 10.
    if (light.Kind() == LightKind::Directional) return {-light.Object().Forward(), 0};
    return {light.Object().Position(), 1 / std::max(light.Range(), 0.001f)};
}

}  // namespace

LightSet::LightSet(const Scene& scene, int layer) : m_lights(LightsOn(layer, &Scenes::Active())) {
    // Falls back from the active scene's lights to the object's own scene, then to any scene.
    if (m_lights.empty()) m_lights = LightsOn(layer, &scene);
    if (m_lights.empty()) m_lights = LightsOn(layer, nullptr);
    std::ranges::stable_sort(m_lights, std::greater(), &Light::Intensity);

    for (Light* light : m_lights) {
        if (light->Kind() != LightKind::Directional) continue;
        // Shadows outrank brightness: a light of intensity 1 with shadows replaces one of 2
        // without.
        if (!m_key || (m_key->ShadowStrength() <= 0 && light->ShadowStrength() > 0)) m_key = light;
    }
}

void LightSet::Publish(PropertyBlock& properties) const {
    // With no lights at all, sky and ground are 1, so things still show.
    Vec3 sky(m_lights.empty() ? 1 : 0);
    Vec3 ground = sky;
    Mat4 fillPlaces(0), fillColours(0);
    int fillCount = 0;
    for (const Light* light : m_lights) {
        if (light->Kind() == LightKind::Ambient) {
            sky += Radiance(*light, light->GetColour());
            ground += Radiance(*light, light->GroundColour());
        } else if (light != m_key && light->Intensity() > 0 && fillCount < MostFillLights) {
            // The sort makes these the brightest four; further ones are dropped.
            fillPlaces[fillCount] = Place(*light);
            fillColours[fillCount++] = Vec4(Radiance(*light, light->GetColour()), 0);
        }
    }
    properties.SetVector("uSkyColour", sky);
    properties.SetVector("uGroundColour", ground);
    properties.SetVector("uKeyDirection", m_key ? Vec3(Place(*m_key)) : Maths::Up);
    properties.SetVector("uKeyColour", m_key ? Radiance(*m_key, m_key->GetColour()) : Vec3(0));
    properties.SetMatrix("uFillPlaces", fillPlaces);
    properties.SetMatrix("uFillColours", fillColours);
    properties.SetInt("uFillCount", fillCount);
}
