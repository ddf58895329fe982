#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/Mixer.h"

namespace Audio {

/// A reference to one use of a sound event. Copies share it; once started it plays to its end, or until it is stopped,
/// whether or not anyone keeps a reference. Every call on an empty one does nothing.
class EventInstance {
public:
    EventInstance() = default;
    EventInstance(std::shared_ptr<Mixer> mixer, std::shared_ptr<const EventDescription> event);

    explicit operator bool() const { return m_instance != nullptr; }

    void Start() const;
    void Stop(bool allowFadeOut = true) const;
    PlaybackState State() const;

    void SetVolume(float volume) const;
    void SetPosition(Vec3 position) const;
    /// A parameter that the event lacks is ignored, and reads as 0.
    void SetParameter(std::string_view name, float value) const;
    float Parameter(std::string_view name) const;

private:
    template <class T, class V>
    void Set(T Mixer::Controls::* control, V value) const;

    std::shared_ptr<Mixer> m_mixer;
    std::shared_ptr<const EventDescription> m_event;
    Mixer::InstancePtr m_instance;
};

}  // namespace Audio
