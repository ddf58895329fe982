/*
 * Keeps a queue of four OpenAL buffers filled from the mixer on a thread of its own. Open builds
 * the stream and hands it to the thread, which also shares ownership of the mixer, so both last as
 * long as the thread runs. Destroying the SoundDevice asks the thread to stop and waits for it.
 */
#include "engine/audio/SoundDevice.h"

#include <algorithm>
#include <array>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/Mixer.h"

namespace Audio {
namespace {

using namespace std::chrono_literals;

/// Together 64 ms of sound: short enough for a tap to answer at once, long enough to ride out a busy moment.
constexpr int BufferCount = 4;
// At 32,000 frames a second one buffer lasts 16 ms, so polling every 4 ms refills it well before
// the other three run out.
constexpr int BufferFrames = 512;
constexpr auto PollInterval = 4ms;

/// One streaming source on an open device.
class Stream {
public:
    explicit Stream(ALCdevice* device) : m_device(device), m_context(alcCreateContext(device, nullptr)) {
        alcMakeContextCurrent(m_context);
        alGenSources(1, &m_source);
        alGenBuffers(BufferCount, m_buffers.data());
    }
    Stream(const Stream&) = delete;

    // Runs in the reverse order of the constructor. The source goes first, because OpenAL will not
    // delete buffers still queued on one, and the context must be destroyed before its device is
    // closed.
    ~Stream() {
        alDeleteSources(1, &m_source);
        alDeleteBuffers(BufferCount, m_buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    bool IsUsable() const { return m_context != nullptr; }

    void Play(Mixer& mixer, const std::stop_token& stop) {
        for (const auto buffer : m_buffers) Queue(mixer, buffer);
        while (!stop.stop_requested()) {
            for (int played = Query(AL_BUFFERS_PROCESSED); played > 0; --played) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(m_source, 1, &buffer);
                Queue(mixer, buffer);
            }
            // A source that ran dry has stopped.
            if (Query(AL_SOURCE_STATE) != AL_PLAYING) alSourcePlay(m_source);
            std::this_thread::sleep_for(PollInterval);
        }
    }

private:
    int Query(ALenum property) const {
        ALint value = 0;
        alGetSourcei(m_source, property, &value);
        return value;
    }

    void Queue(Mixer& mixer, ALuint buffer) const {
        std::array<float, BufferFrames * 2> mixed;
        std::array<int16_t, BufferFrames * 2> samples;
        mixer.Mix(mixed);
        // Mix keeps samples from -1 to 1, so the product stays within ±32767 and the cast cannot
        // overflow.
        std::ranges::transform(mixed, samples.begin(),
                               [](float sample) { return static_cast<int16_t>(sample * INT16_MAX); });
        // OpenAL copies the data, so the local array may go once this returns.
        alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(), sizeof samples, SampleRate);
        alSourceQueueBuffers(m_source, 1, &buffer);
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    ALuint m_source = 0;
    std::array<ALuint, BufferCount> m_buffers{};
};

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(std::shared_ptr<Mixer> mixer) {
    auto* output = alcOpenDevice(nullptr);
    auto stream = output ? std::make_unique<Stream>(output) : nullptr;
    // The stream owns the device from its construction, so returning here closes it even when no
    // context could be made.
    if (!stream || !stream->IsUsable()) return nullptr;

    auto device = std::make_unique<SoundDevice>();
    device->m_thread =
        std::jthread([stream = std::move(stream), mixer](const std::stop_token& stop) { stream->Play(*mixer, stop); });
    return device;
}

}  // namespace Audio
