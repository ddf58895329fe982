#pragma once

#include <deque>

#include "engine/animation/AAnimationPlayer.h"

/// Plays one named clip at a time on the objects under it. What a clip has set stays when it ends or is stopped.
///
///     - ClipPlayer: {clips: {Appear: ui/PopIn, Shake: {tracks: {rotation.z: {0: 0, 0.1: 8, 0.2: 0}}}}, default:
///     Appear}
class ClipPlayer : public AAnimationPlayer {
public:
    static void Describe(Type<ClipPlayer>& type);

    /// The clip named `default`, or the only one; none otherwise.
    std::shared_ptr<AnimationClip> DefaultClip() const { return Clip(DefaultName()); }
    std::shared_ptr<AnimationClip> Clip(std::string_view name) const;
    void AddClip(std::string name, std::shared_ptr<AnimationClip> clip) { m_clips[std::move(name)] = std::move(clip); }

    /// Whether the default clip plays whenever this is enabled.
    bool PlaysAutomatically() const { return m_playAutomatically; }
    void SetPlaysAutomatically(bool plays) { m_playAutomatically = plays; }

    /// Starts the clip in place of any other, and empties the queue; one that is playing already just goes on. False,
    /// with a warning, when there is no such clip.
    bool Play(const std::string& name);
    bool PlayDefault() { return Play(DefaultName()); }
    /// Plays it after what is playing and queued.
    void PlayQueued(const std::string& name);
    void Stop();

    /// Never while disabled, so a wait for the end of a clip cannot hang.
    bool IsPlaying() const { return m_clip && IsActiveAndEnabled(); }
    bool IsPlaying(std::string_view name) const { return IsPlaying() && m_name == name; }

    /// Of the playing clip. Setting a time sends no events.
    float Time() const;
    void SetTime(float seconds);
    float NormalisedTime() const { return m_normalisedTime; }
    void SetNormalisedTime(float time);

    void OnLoaded() override;

protected:
    void Advance(float seconds) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string DefaultName() const;
    bool Start(const std::string& name);

    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> m_clips;
    std::string m_default;
    bool m_playAutomatically = false;

    std::shared_ptr<AnimationClip> m_clip;
    std::string m_name;
    float m_normalisedTime = 0;
    std::deque<std::string> m_queue;
};
