#pragma once

#include "engine/audio/EventInstance.h"

/// The loaded banks, and the one mixer that plays their events. Sound comes out only beside a visible window and on a
/// machine that has an output; anywhere else events run their course in silence. It pauses with the app, and listens
/// from the main camera. Main thread only.
namespace Audio {

void AddBank(std::shared_ptr<const SoundBank> bank);
/// Instances of its events that exist already play on.
void RemoveBank(const std::shared_ptr<const SoundBank>& bank);

/// Empty when no loaded bank has an event of that path, such as "event:/Cats/Meow".
EventInstance CreateInstance(std::string_view path);

/// Both throw std::invalid_argument for a bus that no loaded bank has.
void SetBusVolume(std::string_view path, float volume);
void SetBusMuted(std::string_view path, bool muted);

Mixer& GetMixer();

}  // namespace Audio
