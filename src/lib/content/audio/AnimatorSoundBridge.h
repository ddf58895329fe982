#pragma once

#include <optional>

#include "engine/scene/Component.h"

/// A cat whose sounds are in its own voice.
class ICatVoice {
public:
    virtual ~ICatVoice() = default;

    /// None until the cat has its data.
    virtual std::optional<int> VoiceIndex() const = 0;
};

/// Lets the animation events of its object play sounds, at the object's position.
class AnimatorSoundBridge : public Component {
public:
    static void Describe(Type<AnimatorSoundBridge>& type);

    void SetCatAgent(Handle<ICatVoice> catAgent) { m_catAgent = catAgent; }

    /// In the cat's voice, if there is a cat.
    void PlaySound(const std::string& eventPath);
    /// "event:/Path~Name=3", at full volume. Of several entries, separated by ":", the last sound one counts.
    void PlaySoundWithParameter(const std::string& text);

private:
    void Play(std::string_view eventPath, std::string_view parameter, int value, float volume);

    Handle<ICatVoice> m_catAgent;
    float m_volume = 1.0f;
};
