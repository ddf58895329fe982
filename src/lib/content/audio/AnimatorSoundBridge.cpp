/*
 * Turns the strings of animation events into sounds at the object's position. Describe registers
 * two entry points: one uses the cat's voice and the configured volume, the other takes a
 * parameter from the text itself. Both end in Play, which drops the sound when the component is
 * disabled or there is no AudioManager.
 */
#include "lib/content/audio/AnimatorSoundBridge.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/content/audio/LogID.h"

using Audio::LogID::AUDIO;

VELMORA_TYPE(AnimatorSoundBridge)

void AnimatorSoundBridge::Describe(Type<AnimatorSoundBridge>& type) {
    type.Optional("catAgent", &AnimatorSoundBridge::m_catAgent)
        .Optional("volume", &AnimatorSoundBridge::m_volume)
        .Method("PlaySound", &AnimatorSoundBridge::PlaySound)
        .Method("PlaySoundWithParameter", &AnimatorSoundBridge::PlaySoundWithParameter);
}

void AnimatorSoundBridge::PlaySound(const std::string& eventPath) {
    // Without a cat or its data the parameter name is empty, and PlayLoop then ignores the -1.
    const auto voice = m_catAgent ? m_catAgent->VoiceIndex() : std::nullopt;
    Play(eventPath, voice ? AudioManager::CAT_VOICE_PARAMETER_NAME : "", voice.value_or(-1), m_volume);
}

void AnimatorSoundBridge::PlaySoundWithParameter(const std::string& text) {
    if (!IsEnabled()) return;
    const auto pieces = Strings::Split(text, '~');
    if (pieces.size() == 1) {
        PlaySound(text);
        return;
    }

    std::string name;
    int value = -1;
    // The path was split off first, so the colon in "event:/" does no harm here.
    // "Mood=2:Tone=x:Pitch=5" logs the second entry and ends with Pitch and 5. If no entry is
    // sound, the name stays empty and the event plays without a parameter.
    for (const auto& entry : Strings::Split(pieces[1], ':')) {
        const auto sides = Strings::Split(entry, '=');
        if (sides.size() < 2) {
            Log::Info(AUDIO, "Cannot change audio parameter. Missing assigned value!");
        } else if (const auto number = Strings::ParseInt(sides[1])) {
            name = sides[0];
            value = *number;
        } else {
            Log::Info(AUDIO, "Cannot change audio parameter '{0}'. '{1}' is not a whole number!", sides[0], sides[1]);
        }
    }
    Play(pieces[0], name, value, 1.0f);
}

void AnimatorSoundBridge::Play(std::string_view eventPath, std::string_view parameter, int value, float volume) {
    if (!IsEnabled() || !AudioManager::Exists()) return;
    AudioManager::Instance()->PlayOneShot(eventPath, Object().Position(), parameter, value, &Object(), volume);
}
