#pragma once

#include "engine/animation/AAnimationPlayer.h"
#include "engine/base/Event.h"
#include "engine/scene/Binding.h"

/// Plays a scripted scene once: clips that start at given times, on any objects, and signals. A camera cut is a clip
/// that activates a virtual camera. A clip's last values hold until a later one takes them over.
///
///     - TimelinePlayer:
///         clips: [{clip: intro/Cameras}, {at: 2.5, clip: cats/Cat#Stretch, on: Kitten}]
///         signals: [{at: 4, call: FirstExperience.OnSignalRecieved}]
class TimelinePlayer : public AAnimationPlayer {
public:
    struct Cue {
        static void Describe(Type<Cue>& type);

        float at = 0;
        std::shared_ptr<AnimationClip> clip;
        /// The player's own object unless given.
        Handle<SceneObject> on;
    };

    struct Signal {
        static void Describe(Type<Signal>& type);

        float at = 0;
        Binding call;
    };

    static void Describe(Type<TimelinePlayer>& type);

    /// From the start, unless it is playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }

    /// Stays at the duration once the end is reached.
    float Time() const { return m_time; }
    /// Skips, without the signals in between.
    void SetTime(float seconds);
    /// The authored `duration`, or else the end of the last clip or signal.
    float Duration() const;

    void OnLoaded() override;

    /// Raised at the end, and by `Stop` while playing.
    Event<Handle<TimelinePlayer>> OnStopped;

protected:
    void Advance(float seconds) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObject& Subject(const Cue& cue) const { return cue.on ? *cue.on : Object(); }
    void SendEvents(float from, float to);

    std::vector<Cue> m_cues;
    std::vector<Signal> m_signals;
    std::optional<float> m_duration;
    bool m_playAutomatically = true;
    bool m_playing = false;
    float m_time = 0;
};
