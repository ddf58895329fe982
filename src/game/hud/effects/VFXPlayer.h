#pragma once

#include "engine/scene/Component.h"

class ParticleSystem;

/// Plays several particle systems as one effect.
class VFXPlayer : public Component {
public:
    static void Describe(Type<VFXPlayer>& type);

    void Play();

private:
    std::vector<Handle<ParticleSystem>> m_particleSystems;
};
