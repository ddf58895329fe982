/*
 * Forwards each call to the mixer that made the instance, which holds all playing state under its
 * own lock. The reference keeps only shared pointers, so a null instance is the one test for
 * emptiness, and the event is kept to check parameter names.
 */
#include "engine/audio/EventInstance.h"

namespace Audio {

EventInstance::EventInstance(std::shared_ptr<Mixer> mixer, std::shared_ptr<const EventDescription> event)
    : m_mixer(std::move(mixer)), m_event(std::move(event)), m_instance(Mixer::CreateInstance(m_event)) {}

// Reads all the controls, changes the one that the member pointer names, and writes them all back.
// The two mixer calls lock separately, so the setters of one instance belong on one thread.
template <class T, class V>
void EventInstance::Set(T Mixer::Controls::* control, V value) const {
    if (!m_instance) return;
    auto controls = m_mixer->ControlsOf(*m_instance);
    controls.*control = value;
    m_mixer->SetControls(*m_instance, controls);
}

void EventInstance::Start() const {
    if (m_instance) m_mixer->Start(m_instance);
}

void EventInstance::Stop(bool allowFadeOut) const {
    if (m_instance) m_mixer->Stop(*m_instance, allowFadeOut);
}

PlaybackState EventInstance::State() const {
    return m_instance ? m_mixer->StateOf(*m_instance) : PlaybackState::Stopped;
}

void EventInstance::SetVolume(float volume) const {
    Set(&Mixer::Controls::volume, volume);
}

void EventInstance::SetPosition(Vec3 position) const {
    Set(&Mixer::Controls::position, position);
}

void EventInstance::SetParameter(std::string_view name, float value) const {
    if (m_instance && name == m_event->parameter) Set(&Mixer::Controls::parameter, value);
}

float EventInstance::Parameter(std::string_view name) const {
    return m_instance && name == m_event->parameter ? m_mixer->ControlsOf(*m_instance).parameter : 0.0f;
}

}  // namespace Audio
