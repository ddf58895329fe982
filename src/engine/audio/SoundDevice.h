#pragma once

#include <memory>
#include <thread>

namespace Audio {

class Mixer;

/// Plays a mixer through the system's default output, from a thread of its own, for as long as it exists.
class SoundDevice {
public:
    /// Null when there is no output.
    static std::unique_ptr<SoundDevice> Open(std::shared_ptr<Mixer> mixer);

private:
    std::jthread m_thread;
};

}  // namespace Audio
