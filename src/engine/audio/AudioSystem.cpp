/*
 * Keeps the one mixer, the loaded sound banks and the output device behind the `Audio` functions.
 * Adding a bank also tries to open the device; events are looked up in the banks and tied to the
 * mixer. At the end of a frame, while something plays, the listener follows the main camera, and
 * without a device the mixer is moved on by hand.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/SoundDevice.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Frame.h"

namespace Audio {
namespace {

struct System : Tracked {
    System() {
        Frame::OnPause().Subscribe(this, [this](bool paused) { mixer->SetSuspended(paused); });
    }

    // The flag is set only when there is a window on screen, so banks added before that do not use
    // up the single attempt.
    void OpenDeviceOnce() {
        const auto* window = Window::Current();
        if (!window || window->IsOffscreen() || std::exchange(triedDevice, true)) return;
        device = SoundDevice::Open(mixer);
        if (!device) Console::Warning("There is no sound output, so the game will be silent.");
    }

    std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
    std::vector<std::shared_ptr<const SoundBank>> banks;
    // Declared after `mixer`, so it is destroyed first.
    std::unique_ptr<SoundDevice> device;
    bool triedDevice = false;
};

Resettable<System> s_system;

void Update() {
    auto& mixer = GetMixer();
    if (mixer.PlayingCount() == 0) return;
    if (const auto camera = Camera::Main()) mixer.SetListener(camera->Object().Position(), camera->Object().Right());
    // With no device, playback moves on by the frame's unscaled time, at most 60 seconds: a frame
    // of 0.5 skips half of `SampleRate`.
    if (!s_system->device) mixer.Skip(Maths::RoundToInt(std::min(Clock::UnscaledDeltaTime(), 60.0f) * SampleRate));
}

const FrameHook s_update(FramePhase::EndOfFrame, Update);

template <class T>
void SetOnBus(std::string_view path, T Mixer::Bus::* setting, T value) {
    const std::string name(path);
    if (std::ranges::none_of(s_system->banks,
                             [&](const auto& bank) { return std::ranges::count(bank->buses, name) > 0; })) {
        throw std::invalid_argument("No loaded sound bank has the bus " + name);
    }
    // Reads the whole bus first, so that changing the volume keeps the mute, and the other way
    // round.
    auto bus = GetMixer().GetBus(name);
    bus.*setting = value;
    GetMixer().SetBus(name, bus);
}

std::optional<uint32_t> IdOf(std::string_view path) {
    for (const auto& bank : s_system->banks) {
        if (const auto id = bank->eventIds.find(path); id != bank->eventIds.end()) return id->second;
    }
    return std::nullopt;
}

}  // namespace

void AddBank(std::shared_ptr<const SoundBank> bank) {
    s_system->banks.push_back(std::move(bank));
    s_system->OpenDeviceOnce();
}

void RemoveBank(const std::shared_ptr<const SoundBank>& bank) {
    std::erase(s_system->banks, bank);
}

// The path and the event may come from different banks, so an id found in one is looked up in all
// of them. An unknown path gives an empty instance.
EventInstance CreateInstance(std::string_view path) {
    const auto id = IdOf(path);
    for (const auto& bank : s_system->banks) {
        if (id && bank->events.contains(*id)) return {s_system->mixer, bank->events.at(*id)};
    }
    return {};
}

void SetBusVolume(std::string_view path, float volume) {
    SetOnBus(path, &Mixer::Bus::volume, volume);
}

void SetBusMuted(std::string_view path, bool muted) {
    SetOnBus(path, &Mixer::Bus::muted, muted);
}

Mixer& GetMixer() {
    return *s_system->mixer;
}

}  // namespace Audio
