/*
 * Shapes and mixes buffers of samples in place. `Reverberate` sums parallel `Comb` echoes, smears
 * them through `Diffuse` one after another, and adds the result to the untouched signal.
 * `Resonator` works sample by sample instead and keeps its state between calls, so each signal
 * needs its own.
 */
#include "bake/audio/Signal.h"

#include <algorithm>
#include <cmath>

namespace Bake::Sounds {
namespace {

constexpr float TailSeconds = 1.6f;

/// An echo that repeats, duller each time.
Signal Comb(const Signal& input, int delay) {
    constexpr float Damping = 0.35f;
    // Echoes fall to a thousandth, or -60 dB, after `TailSeconds` whatever the delay, so all combs
    // fade together.
    const float feedback = std::pow(0.001f, static_cast<float>(delay) / (TailSeconds * Rate));
    Signal output(input.size());
    float dulled = 0;
    for (std::size_t i = delay; i < input.size(); ++i) {
        dulled = std::lerp(output[i - delay], dulled, Damping);
        output[i] = input[i - delay] + dulled * feedback;
    }
    return output;
}

/// Smears each echo into many without colouring it.
void Diffuse(Signal& signal, std::size_t delay) {
    constexpr float Gain = 0.5f;
    Signal line(delay);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        auto& delayed = line[i % delay];
        const float fed = signal[i] + Gain * delayed;
        // Stores the new value and uses the one from `delay` samples ago. The equal gains of
        // opposite sign make this an all-pass filter.
        signal[i] = std::exchange(delayed, fed) - Gain * fed;
    }
}

}  // namespace

void SoftenEnds(Signal& signal, float attackSeconds, float releaseSeconds) {
    const auto ease = [](std::size_t frames, float seconds) {
        const float share = std::min(static_cast<float>(frames) / (seconds * Rate), 1.0f);
        return share * share * (3 - 2 * share);
    };
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] *= ease(i, attackSeconds) * ease(signal.size() - 1 - i, releaseSeconds);
}

void AddAt(Signal& target, const Signal& source, int start, float gain) {
    target.resize(std::max(target.size(), start + source.size()));
    for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void WrapAround(Signal& signal, int frames) {
    // With 100 frames, sample 250 lands on 50. A signal shorter than `frames` is padded with
    // silence instead.
    for (std::size_t i = frames; i < signal.size(); ++i) signal[i % frames] += signal[i];
    signal.resize(frames);
}

void Reverberate(Signal& signal, float level, int side) {
    constexpr int CombDelays[] = {811, 863, 929, 983, 1031, 1087, 1129, 1171};
    constexpr int DiffusionDelays[] = {401, 317, 251, 163};
    const int spread = side * 17;

    // The combs return as many samples as they get, so room for the tail has to be added first.
    signal.resize(signal.size() + FramesIn(TailSeconds));
    Signal echoes;
    for (const int delay : CombDelays) AddAt(echoes, Comb(signal, delay + spread), 0, 0.25f);
    for (const int delay : DiffusionDelays) Diffuse(echoes, delay + spread);
    AddAt(signal, echoes, 0, level);
}

// The clamp keeps the tangent's argument below a quarter turn, where it would become infinite.
float Resonator::BandPass(float input, float hertz, float sharpness) {
    // A state-variable filter with trapezoidal integrators, which stays stable however fast it is swept.
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(hertz / Rate, 0.0005f, 0.45f));
    const float band = (m_band + g * (input - m_low)) / (1 + g * (g + 1 / sharpness));
    m_low += 2 * g * band;
    m_band = 2 * band - m_band;
    // Dividing by the sharpness holds the gain at the centre frequency at 1.
    return band / sharpness;
}

}  // namespace Bake::Sounds
