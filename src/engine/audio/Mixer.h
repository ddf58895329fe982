#pragma once

#include <mutex>
#include <span>

#include "engine/audio/SoundBank.h"
#include "engine/base/Maths.h"
#include "engine/base/Random.h"

namespace Audio {

enum class PlaybackState { Playing, Stopping, Stopped };

/// Sums the playing events into stereo. The game's thread and the sound device's thread share it, so every member
/// locks. Gains glide from one block of samples to the next, so that no change clicks.
class Mixer {
public:
    struct Bus {
        float volume = 1.0f;
        bool muted = false;
    };

    /// What the game may set on an instance.
    struct Controls {
        float volume = 1.0f;
        float parameter = 0.0f;
        std::optional<Vec3> position;
    };

    /// One use of an event. Only the mixer touches it.
    struct Instance;
    using InstancePtr = std::shared_ptr<Instance>;

    static InstancePtr CreateInstance(std::shared_ptr<const EventDescription> event);
    /// From the beginning, even if it is playing.
    void Start(const InstancePtr& instance);
    void Stop(Instance& instance, bool allowFadeOut);
    PlaybackState StateOf(const Instance& instance) const;
    Controls ControlsOf(const Instance& instance) const;
    void SetControls(Instance& instance, const Controls& controls);

    Bus GetBus(const std::string& path) const;
    void SetBus(const std::string& path, Bus bus);
    /// Positioned sounds lean towards the side on which this listener has them.
    void SetListener(Vec3 position, Vec3 right);
    /// While suspended it gives silence, and nothing moves on.
    void SetSuspended(bool suspended);
    int PlayingCount() const;

    /// Fills the buffer with the next samples, left and right in turn, each from -1 to 1.
    void Mix(std::span<float> stereo);
    /// Lets that much time pass unheard.
    void Skip(int frames);

private:
    struct Voice;

    void Advance(int frames, float* stereo);
    void FollowParameter(Instance& instance);
    Vec2 GainOf(const Instance& instance) const;
    static bool AdvanceVoice(Voice& voice, Vec2 gain, int frames, float* stereo);

    mutable std::mutex m_mutex;
    std::vector<InstancePtr> m_playing;
    std::map<std::string, Bus> m_buses;
    Vec3 m_listener{0};
    Vec3 m_listenerRight{1, 0, 0};
    bool m_suspended = false;
    /// Its own, so that sound never changes the game's luck.
    Random m_random{1};
};

}  // namespace Audio
