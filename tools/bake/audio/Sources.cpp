/*
 * Turns the layers of a sound's recipe into samples: struck notes, gliding tones, filtered noise
 * and cat calls. Tone, Noise and Call read their curves by the share of the signal that has
 * passed, so a curve stretches with the length of its layer. Pitches that move are added up into a
 * running phase, which keeps the wave unbroken. The ends are softened against clicks, except in
 * seamless noise, whose end has to meet its start. Noise and Call draw from the caller's random
 * generator, so the order in which layers are made affects their samples.
 */
#include "bake/audio/Sources.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "bake/geometry/Recipe.h"
#include "engine/async/Curve.h"

namespace Bake::Sounds {
namespace {

/// Nothing is made above this, where it would fold back as a false tone.
constexpr float HighestHertz = Rate * 0.45f;
constexpr float ClickSeconds = 0.003f;

/// A layer's curves run over its length, from 0 to 1.
Curve CurveOr(const DataNode& node, std::vector<Curve::Key> fallback) {
    return node.IsNull() ? Curve(std::move(fallback)) : Curve::FromData(node);
}

// Unless the layer gives its own curve, the level starts at full and has fallen to 0 at the end,
// as after a blow.
Curve StruckLevel(const DataNode& node) {
    return CurveOr(node, {{0, 1, -3, -3}, {1, 0}});
}

// Stays just below 1: four frames give 0, 0.25, 0.5 and 0.75. In a loop, the frame that would be 1
// is the first frame of the next round.
float ShareOf(std::size_t frame, const Signal& signal) {
    return static_cast<float>(frame) / static_cast<float>(signal.size());
}

/// A layer's `flutter` as a gain at each frame: `{hertz, depth}`, where greater depths make separate pulses.
class Flutter {
public:
    // At 2.6 hertz for 2 seconds, 5.2 pulses are rounded to 5, so the flutter really runs at 2.5
    // hertz. Less than half a pulse rounds to none, and the gain then stays at 1.
    Flutter(const DataNode& node, float seconds) {
        if (node.IsNull()) return;
        node.AllowOnly({"hertz", "depth"});
        // A whole number of pulses, in case the layer loops.
        m_turnsPerFrame = std::round(node.Require("hertz").AsFloat() * seconds) / (seconds * Rate);
        m_depth = Or(node["depth"], 1.0f);
    }

    // Without a `flutter` the depth is 0, and any pulse to the power 0 is 1, so callers can
    // multiply by the gain without asking. A depth of 1 swings smoothly between 1 and 0, and a
    // higher one narrows the peaks.
    float At(std::size_t frame) const {
        const double pulse = 0.5 + 0.5 * std::cos(Turn * m_turnsPerFrame * static_cast<double>(frame));
        return static_cast<float>(std::pow(pulse, m_depth));
    }

private:
    double m_turnsPerFrame = 0;
    float m_depth = 0;
};

/// How strongly a mouth passes a frequency. Nearly closed it says "ee", wide open "ah", and closing at the end "oo".
float MouthResponse(float hertz, float opening, float rounding, float size) {
    // Opening the mouth raises the first resonance, lowers the second and brings in the third,
    // which is absent when the mouth is shut. Rounding pulls only the second one down, towards
    // 1400 hertz.
    const struct {
        float centre, width, strength;
    } formants[] = {
        {std::lerp(650.0f, 1350.0f, opening), 380, 1.0f},
        {std::lerp(std::lerp(3100.0f, 2300.0f, opening), 1400.0f, rounding), 480, 0.25f + 0.55f * opening},
        {4100, 800, 0.22f * opening},
    };
    float response = 0;
    for (const auto& [centre, width, strength] : formants) {
        // Scaling the frequency by the size moves the peaks the other way: at size 1.25, a
        // resonance centred on 1000 hertz answers most strongly to 800. One width away from its
        // centre, a resonance gives half its strength.
        const float distance = (hertz * size - centre) / width;
        response += strength / (1 + distance * distance);
    }
    return response;
}

}  // namespace

Signal PlayNote(const DataNode& instrument, float hertz, float seconds) {
    instrument.AllowOnly({"partials", "attack", "release"});
    const float release = instrument.Require("release").AsFloat();
    // The release comes on top of the held time, so a note of 0.5 seconds with a release of 0.3
    // fills 0.8 seconds.
    Signal signal(FramesIn(seconds + release));
    for (const auto& partial : instrument.Require("partials").Items()) {
        const Vec3 numbers = partial.AsVec3();
        const float ratio = numbers.x, strength = numbers.y, decaySeconds = numbers.z;
        if (hertz * ratio > HighestHertz) continue;

        // A dying sine is a point that spirals inwards.
        const auto step = std::polar(std::exp(-1.0 / (decaySeconds * Rate)), Turn * hertz * ratio / Rate);
        // The point starts on the real axis, so its imaginary part, which is what gets heard,
        // starts at 0 and the note begins without a jump.
        std::complex<double> point = strength;
        // `norm` is the square of the length, so a partial is dropped once its strength is below a
        // millionth. From a strength of 1 that takes about 14 times its decay, which spares short
        // partials the rest of a long note.
        for (std::size_t i = 0; i < signal.size() && std::norm(point) > 1e-12; ++i, point *= step) {
            signal[i] += static_cast<float>(point.imag());
        }
    }
    SoftenEnds(signal, Or(instrument["attack"], ClickSeconds), release);
    return signal;
}

Signal Tone(const DataNode& layer, float seconds) {
    const auto pitch = Curve::FromData(layer["tone"]);
    const auto level = StruckLevel(layer["level"]);
    const Flutter flutter(layer["flutter"], seconds);
    Signal signal(FramesIn(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float share = ShareOf(i, signal);
        // The phase grows by the pitch of the moment. Multiplying the current pitch by the time
        // passed would instead shift the whole wave whenever the pitch glides.
        phase += Turn * pitch.Evaluate(share) / Rate;
        signal[i] = static_cast<float>(std::sin(phase)) * level.Evaluate(share) * flutter.At(i);
    }
    SoftenEnds(signal, ClickSeconds, ClickSeconds);
    return signal;
}

Signal Noise(const DataNode& layer, float seconds, bool seamless, Random& random) {
    const auto centre = Curve::FromData(layer["noise"]);
    // A seamless layer holds its level by default, since the struck curve would drop to nothing
    // before each repeat.
    const auto level = seamless ? CurveOr(layer["level"], {{0, 1}}) : StruckLevel(layer["level"]);
    const float sharpness = Or(layer["sharpness"], 1.0f);
    const Flutter flutter(layer["flutter"], seconds);

    Signal hiss(FramesIn(seconds));
    // The hiss is drawn in full before any filtering, because both laps of a seamless layer must
    // filter the same samples.
    std::ranges::generate(hiss, [&] { return random.Range(-1.0f, 1.0f); });

    // On a second lap over the same hiss, the filters start in the state in which they end.
    Signal signal(hiss.size());
    Resonator first, second;
    // The second lap overwrites the first, whose only use is to settle the filters. Their state
    // must therefore carry over from lap to lap.
    for (int lap = seamless ? 2 : 1; lap > 0; --lap) {
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const float share = ShareOf(i, signal);
            const float hertz = centre.Evaluate(share);
            // A narrower or lower band lets less through, which this makes up for.
            const float evenness = std::sqrt(sharpness * Rate / (4 * hertz));
            const float band =
                second.BandPass(first.BandPass(hiss[i] * flutter.At(i), hertz, sharpness), hertz, sharpness);
            signal[i] = band * evenness * level.Evaluate(share);
        }
    }
    // A fade at the ends would be heard as a gap each time that the loop comes round, so a
    // seamless layer goes without.
    if (!seamless) SoftenEnds(signal, ClickSeconds / 3, ClickSeconds);
    return signal;
}

Signal Call(const DataNode& layer, float seconds, const Throat& throat, Random& random) {
    const auto pitch = Curve::FromData(layer["call"]);
    const auto mouth = CurveOr(layer["mouth"], {{0, 0}, {0.4f, 1}, {1, 0.1f}});
    const auto level = CurveOr(layer["level"], {{0, 0.15f}, {0.25f, 1}, {0.65f, 0.85f}, {1, 0}});
    // A pace of 2 halves the length, and the curves hurry along because they follow the share. The
    // flutter gets the shortened length as well, so that its pulses still come out whole.
    Signal signal(FramesIn(seconds / throat.pace));
    const Flutter flutter(layer["flutter"], seconds / throat.pace);

    Resonator wander, breath;
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float share = ShareOf(i, signal);
        const float opening = std::clamp(mouth.Evaluate(share), 0.0f, 1.0f);
        // Lips round only in the second half, and only as far as the mouth has closed: at a share
        // of 0.75 and an opening of 0.2, the rounding is 0.5 * 0.8 = 0.4.
        const float rounding = std::clamp(share * 2 - 1, 0.0f, 1.0f) * (1 - opening);
        // No animal holds a perfectly steady pitch.
        const float unsteadiness = wander.BandPass(random.Range(-1.0f, 1.0f), 22, 0.7f) * (0.25f + throat.rasp * 0.7f);
        const float hertz = pitch.Evaluate(share) * throat.pitch * (1 + unsteadiness);
        phase += Turn * hertz / Rate;

        float sample = 0;
        // The roll-off reaches 0 at the same frequency where the loop stops, so a harmonic that
        // crosses the limit as the pitch moves fades in or out and doesn't pop.
        for (float harmonic = 1; harmonic * hertz < HighestHertz / 2; ++harmonic) {
            const float rollOff = 1 - harmonic * hertz / (HighestHertz / 2);
            sample += static_cast<float>(std::sin(phase * harmonic)) * rollOff / std::sqrt(harmonic) *
                      MouthResponse(harmonic * hertz, opening, rounding, throat.size);
        }
        // At half the pitch, every other cycle comes out louder, which sounds rough. The phase
        // must not be wrapped at a full turn, since that would flip the sign of this slower wave.
        sample *= 1 + 0.35f * throat.rasp * static_cast<float>(std::sin(phase / 2));
        sample += breath.BandPass(random.Range(-1.0f, 1.0f), 2600 / throat.size, 1.5f) * opening *
                  (0.04f + 0.3f * throat.rasp);
        // A curve can dip below 0 between its keys, and a negative level would turn the wave over
        // where silence was meant.
        signal[i] = sample * std::max(level.Evaluate(share), 0.0f) * flutter.At(i);
    }
    SoftenEnds(signal, 0.015f, 0.02f);
    return signal;
}

}  // namespace Bake::Sounds
