#pragma once

#include <vector>

class Light;
class PropertyBlock;
class Scene;

/// The lights that fall on a renderer. Of the enabled lights that include its layer, it gets those of the active scene;
/// if there are none, those of its own scene; failing that, all of them. Where no light reaches, a surface shows its
/// own colour.
class LightSet {
public:
    LightSet(const Scene& scene, int layer);

    /// The brightest directional light, one that casts shadows going first. None if there is no directional light.
    Light* Key() const { return m_key; }

    /// Sets what Lighting.glsl reads: the ambient lights summed, the key, and the four brightest of the others.
    void Publish(PropertyBlock& properties) const;

    bool operator==(const LightSet&) const = default;

private:
    /// From the brightest down.
    std::vector<Light*> m_lights;
    Light* m_key = nullptr;
};
