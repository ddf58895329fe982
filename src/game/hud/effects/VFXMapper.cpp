/*
 * Plays the effect stored under a name, using find because indexing a std::map would add an entry
 * for an unknown key.
 */
#include "game/hud/effects/VFXMapper.h"

#include "engine/assets/Type.h"
#include "game/hud/effects/VFXPlayer.h"

VELMORA_TYPE(VFXMapper)

void VFXMapper::Describe(Type<VFXMapper>& type) {
    type.Optional("vfxPlayers", &VFXMapper::m_vfxPlayers).Method("PlayVFX", &VFXMapper::PlayVFX);
}

void VFXMapper::PlayVFX(const std::string& key) {
    if (const auto player = m_vfxPlayers.find(key); player != m_vfxPlayers.end()) player->second->Play();
}
