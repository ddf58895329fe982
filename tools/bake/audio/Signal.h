#pragma once

#include <numbers>
#include <vector>

#include "engine/audio/SoundBank.h"

/// The plain signal processing that sounds are made with.
namespace Bake::Sounds {

using Signal = std::vector<float>;

inline constexpr float Rate = Audio::SampleRate;
inline constexpr double Turn = 2 * std::numbers::pi;

inline int FramesIn(double seconds) {
    return static_cast<int>(seconds * Rate + 0.5);
}

/// Fades the first and last moments, so that the signal neither starts nor ends with a click.
void SoftenEnds(Signal& signal, float attackSeconds, float releaseSeconds);

/// Adds `source` from frame `start` on, growing the target as needed.
void AddAt(Signal& target, const Signal& source, int start, float gain);

/// Folds whatever rings on beyond `frames` back onto the start, as the next lap of a loop would hear it.
void WrapAround(Signal& signal, int frames);

/// Adds a room's reverberation at that level, and its tail. Each `side` is a slightly different room.
void Reverberate(Signal& signal, float level, int side);

/// A filter whose frequency may move from one sample to the next.
class Resonator {
public:
    /// What passes around `hertz`. A higher `sharpness` narrows the band.
    float BandPass(float input, float hertz, float sharpness);

private:
    float m_band = 0;
    float m_low = 0;
};

}  // namespace Bake::Sounds
