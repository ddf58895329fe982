/*
 * Starts its particle systems in list order within a single call; an empty list starts nothing.
 */
#include "game/hud/effects/VFXPlayer.h"

#include "engine/assets/Type.h"
#include "engine/render/effects/ParticleSystem.h"

VELMORA_TYPE(VFXPlayer)

void VFXPlayer::Describe(Type<VFXPlayer>& type) {
    type.Required("particleSystems", &VFXPlayer::m_particleSystems).Method("Play", &VFXPlayer::Play);
}

void VFXPlayer::Play() {
    for (const auto& particles : m_particleSystems) particles->Play();
}
