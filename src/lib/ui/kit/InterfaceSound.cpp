/*
 * Hands a named sound to the audio manager as a one-shot, if both exist.
 */
#include "lib/ui/kit/InterfaceSound.h"

#include "lib/content/audio/AudioManager.h"

void PlayInterfaceSound(const std::string& sound) {
    if (!sound.empty() && AudioManager::Exists()) AudioManager::Instance()->PlayOneShot(sound);
}
