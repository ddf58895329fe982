/*
 * Turns the playing instances into stereo samples, in blocks of up to 256 frames. For each block,
 * Advance holds the lock, lets every playing instance follow its parameter, works out its gain,
 * moves its voices on, and drops instances that have ended. Skip takes the same path without a
 * buffer, so fades and positions move just as if heard. Start, Stop and the setters change state
 * under the same lock, and the next block picks it up.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Audio {
namespace {

constexpr int BlockFrames = 256;
/// Even an immediate stop takes this long, since a cut would click.
constexpr float ShortestFade = 0.01f;
/// How much of a sound directly to one side the other ear loses.
constexpr float DeepestPan = 0.7f;

// The share of a full fade that one frame covers. Zero seconds becomes 0.01 s, which is 320
// frames, so the step is 1/320.
float StepPerFrame(float seconds) {
    return 1.0f / (std::max(seconds, ShortestFade) * SampleRate);
}

/// Leaves ordinary levels alone and bends louder ones towards 1, for when many sounds coincide.
float Limit(float sample) {
    // Below the knee nothing changes. A sample of 1.0 has an excess of 0.2, so it becomes 0.8 +
    // 0.2 * tanh(1), about 0.95; however loud the sum, the result stays within 1.
    constexpr float Knee = 0.8f;
    const float excess = std::abs(sample) - Knee;
    return excess <= 0 ? sample : std::copysign(Knee + (1 - Knee) * std::tanh(excess / (1 - Knee)), sample);
}

Vec2 FrameOf(const Sound& sound, int index) {
    // For a mono sound, channels - 1 is 0, so both ears get the same sample.
    const auto* frame = &sound.samples[static_cast<std::size_t>(index) * sound.channels];
    return Vec2(frame[0], frame[sound.channels - 1]) / 32768.0f;
}

Vec2 SampleAt(const Sound& sound, double position) {
    const int index = static_cast<int>(position);
    // The last frame blends into the first when the sound loops, so the seam is smooth; otherwise
    // it blends with itself, which avoids reading past the end.
    const int next = index + 1 < sound.Frames() ? index + 1 : sound.loops ? 0 : index;
    return glm::mix(FrameOf(sound, index), FrameOf(sound, next), static_cast<float>(position - index));
}

}  // namespace

/// One sound being played.
struct Mixer::Voice {
    // Steps are negative here, so the minimum keeps the faster fade: a voice already stopping at
    // once is not slowed by a later two-second fade.
    void FadeOut(float seconds) { fadeStep = std::min(fadeStep, -StepPerFrame(seconds)); }

    // Points into the event's list of sounds, which the instance's shared pointer to the event
    // keeps alive.
    const Sound* sound;
    double speed;
    float fade;
    float fadeStep;
    double position = 0;
    /// As the last block ended; none before the first.
    std::optional<Vec2> gain;
};

struct Mixer::Instance {
    std::shared_ptr<const EventDescription> event;
    Controls controls;
    PlaybackState state = PlaybackState::Stopped;
    /// The parameter's value that the newest voice was chosen for.
    std::optional<int> selection;
    std::vector<Voice> voices;
};

Mixer::InstancePtr Mixer::CreateInstance(std::shared_ptr<const EventDescription> event) {
    return std::make_shared<Instance>(std::move(event));
}

void Mixer::Start(const InstancePtr& instance) {
    const std::scoped_lock lock(m_mutex);
    // An instance that is playing or stopping is already in the list; adding it again would
    // advance it twice in each block.
    if (instance->state == PlaybackState::Stopped) m_playing.push_back(instance);
    instance->state = PlaybackState::Playing;
    // With no selection, the next block fades out the voices still sounding and starts a new one,
    // even if the parameter is unchanged.
    instance->selection.reset();
}

void Mixer::Stop(Instance& instance, bool allowFadeOut) {
    const std::scoped_lock lock(m_mutex);
    if (instance.state == PlaybackState::Stopped) return;
    // The instance stays in the list until its voices have faded out; only Advance marks it as
    // stopped.
    instance.state = PlaybackState::Stopping;
    for (auto& voice : instance.voices) voice.FadeOut(allowFadeOut ? instance.event->fadeOut : 0.0f);
}

PlaybackState Mixer::StateOf(const Instance& instance) const {
    const std::scoped_lock lock(m_mutex);
    return instance.state;
}

Mixer::Controls Mixer::ControlsOf(const Instance& instance) const {
    const std::scoped_lock lock(m_mutex);
    return instance.controls;
}

void Mixer::SetControls(Instance& instance, const Controls& controls) {
    const std::scoped_lock lock(m_mutex);
    instance.controls = controls;
}

Mixer::Bus Mixer::GetBus(const std::string& path) const {
    const std::scoped_lock lock(m_mutex);
    return m_buses.contains(path) ? m_buses.at(path) : Bus();
}

void Mixer::SetBus(const std::string& path, Bus bus) {
    const std::scoped_lock lock(m_mutex);
    m_buses[path] = bus;
}

void Mixer::SetListener(Vec3 position, Vec3 right) {
    const std::scoped_lock lock(m_mutex);
    m_listener = position;
    m_listenerRight = right;
}

void Mixer::SetSuspended(bool suspended) {
    const std::scoped_lock lock(m_mutex);
    m_suspended = suspended;
}

int Mixer::PlayingCount() const {
    const std::scoped_lock lock(m_mutex);
    return static_cast<int>(m_playing.size());
}

void Mixer::Mix(std::span<float> stereo) {
    std::ranges::fill(stereo, 0.0f);
    const int frames = static_cast<int>(stereo.size() / 2);
    // A buffer of 600 frames goes as 256, 256 and 88. Each block takes the lock anew, so the
    // game's thread can get in between, and a change of gain is spread over one block.
    for (int done = 0; done < frames; done += BlockFrames)
        Advance(std::min(BlockFrames, frames - done), &stereo[done * 2]);
    // Limiting has to wait until all the voices are summed, since it acts on their total.
    std::ranges::transform(stereo, stereo.begin(), Limit);
}

void Mixer::Skip(int frames) {
    Advance(frames, nullptr);
}

void Mixer::Advance(int frames, float* stereo) {
    const std::scoped_lock lock(m_mutex);
    if (m_suspended) return;
    for (const auto& instance : m_playing) {
        if (instance->state == PlaybackState::Playing) FollowParameter(*instance);
        const Vec2 gain = GainOf(*instance);
        auto& voices = instance->voices;
        for (auto voice = voices.begin(); voice != voices.end();) {
            voice = AdvanceVoice(*voice, gain, frames, stereo) ? voice + 1 : voices.erase(voice);
        }

        // An event with loops plays on through a value of its parameter that has no sound.
        const bool waits =
            instance->state == PlaybackState::Playing && std::ranges::any_of(instance->event->sounds, &Sound::loops);
        if (voices.empty() && !waits) instance->state = PlaybackState::Stopped;
    }
    // Ended instances leave only after the loop: erasing inside it would break the iteration, and
    // GainOf walks the same list.
    std::erase_if(m_playing, [](const InstancePtr& instance) { return instance->state == PlaybackState::Stopped; });
}

void Mixer::FollowParameter(Instance& instance) {
    const auto& event = *instance.event;
    // The fraction is cut off, so 1.9 still selects the sounds for 1.
    const int selection = static_cast<int>(instance.controls.parameter);
    // Stores the new value and compares the old one. An empty selection equals no number, so a
    // fresh start always gets past this line.
    if (std::exchange(instance.selection, selection) == selection) return;
    for (auto& voice : instance.voices) voice.FadeOut(event.fadeOut);

    std::vector<const Sound*> suitable;
    for (const auto& sound : event.sounds) {
        if (sound.when == selection) suitable.push_back(&sound);
    }
    if (suitable.empty()) return;
    // A pitch variation of 0.1 gives speeds around 1 by up to a tenth; a faster voice is higher
    // and also ends sooner. Without a fade-in the voice begins at full level, so its attack is
    // kept.
    instance.voices.push_back({.sound = suitable[m_random.Range(0, static_cast<int>(suitable.size()))],
                               .speed = 1.0 + m_random.Range(-event.pitchVariation, event.pitchVariation),
                               .fade = event.fadeIn > 0 ? 0.0f : 1.0f,
                               .fadeStep = StepPerFrame(event.fadeIn)});
}

// Multiplies the instance's volume, its bus and the deepest ducking, then splits the result
// between left and right. A bus that was never set leaves the volume as it is.
Vec2 Mixer::GainOf(const Instance& instance) const {
    const auto& busPath = instance.event->bus;
    float gain = instance.controls.volume;
    if (const auto bus = m_buses.find(busPath); bus != m_buses.end())
        gain *= bus->second.muted ? 0.0f : bus->second.volume;

    // The deepest snapshot counts. Each takes hold and lets go with the fade of the event that carries it.
    float ducking = 1.0f;
    for (const auto& other : m_playing) {
        const auto factor = other->event->snapshot.find(busPath);
        if (factor == other->event->snapshot.end()) continue;
        for (const auto& voice : other->voices) {
            constexpr float GlideFrames = 0.25f * SampleRate;
            // A one-shot's ducking eases in and out over 8000 frames at its ends. At frame 2000 of
            // a long, fully faded-in sound the hold is 0.25, so a factor of 0.4 ducks to 0.85. A
            // loop has no edge and relies on its fade alone.
            const double toEdge =
                voice.sound->loops ? GlideFrames : std::min(voice.position, voice.sound->Frames() - voice.position);
            const float hold = voice.fade * std::min(static_cast<float>(toEdge) / GlideFrames, 1.0f);
            ducking = std::min(ducking, std::lerp(1.0f, factor->second, hold));
        }
    }

    // Without a position the offset is zero and both ears get the full gain. Two units directly to
    // the right of the listener, pan is 0.7, so left gets 0.3 and right 1. Dividing by at least 1
    // avoids a division by zero and draws very near sounds to the centre; distance does not make a
    // sound quieter.
    const Vec3 offset = instance.controls.position.value_or(m_listener) - m_listener;
    const float pan = DeepestPan * glm::dot(offset, m_listenerRight) / std::max(glm::length(offset), 1.0f);
    return gain * ducking * Vec2(1.0f - std::max(pan, 0.0f), 1.0f + std::min(pan, 0.0f));
}

/// False once the voice has ended.
bool Mixer::AdvanceVoice(Voice& voice, Vec2 gain, int frames, float* stereo) {
    const auto& sound = *voice.sound;
    const double length = sound.Frames();
    // A first block has no earlier gain to glide from, so it starts at the current gain times the
    // voice's initial fade.
    const Vec2 from = voice.gain.value_or(gain * voice.fade);
    voice.fade = std::clamp(voice.fade + voice.fadeStep * static_cast<float>(frames), 0.0f, 1.0f);
    voice.gain = gain * voice.fade;

    double position = voice.position;
    for (int i = 0; stereo && i < frames; ++i, position += voice.speed) {
        if (position >= length && !sound.loops) break;
        if (position >= length) position = std::fmod(position, length);
        const Vec2 sample =
            SampleAt(sound, position) * glm::mix(from, *voice.gain, static_cast<float>(i) / static_cast<float>(frames));
        stereo[i * 2] += sample.x;
        stereo[i * 2 + 1] += sample.y;
    }

    // The stored position moves by the whole block whether or not samples were written, which is
    // what lets Skip keep time.
    voice.position += voice.speed * frames;
    if (sound.loops) voice.position = std::fmod(voice.position, length);
    // A loop's position has just been wrapped, so only its fade can end it; a one-shot ends by its
    // length or its fade, whichever comes first.
    return voice.position < length && (voice.fade > 0 || voice.fadeStep > 0);
}

}  // namespace Audio
