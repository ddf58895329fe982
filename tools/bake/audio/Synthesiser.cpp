/*
 * Renders a recipe into 16-bit samples for one or two channels. The constructor settles the
 * timing, and Render then sums the layers, adds the room, wraps a loop to its length, scales the
 * result, trims a sound that ends and converts it. That order matters: the room has to ring before
 * the wrap so that a loop carries it along, and scaling has to follow everything that changes the
 * level. All layers draw from one random generator with a fixed seed, so adding or moving a layer
 * also changes the details of those after it.
 */
#include "bake/audio/Synthesiser.h"

#include <algorithm>
#include <cmath>

#include "bake/geometry/Recipe.h"

namespace Bake::Sounds {
namespace {

constexpr float DefaultPeak = 0.35f;
constexpr float DefaultStepSeconds = 0.08f;

class Synthesiser {
public:
    // Each timing value builds on the ones before it, so the members must stay declared in this
    // order. Without a `loop`, the chords set the length: 32 steps of 0.08 seconds loop after 2.56
    // seconds.
    Synthesiser(const DataNode& recipe, const DataNode& instruments, const Throat& throat)
        : m_recipe(recipe),
          m_instruments(instruments),
          m_throat(throat),
          m_step(Or(recipe["step"], DefaultStepSeconds)),
          m_harmony(Harmony::FromData(recipe["chords"], Or(recipe["stepsPerBar"], 0.0f))),
          m_loopSeconds(Or(recipe["loop"], m_harmony.Steps() * m_step)),
          m_channels(Or(recipe["stereo"], false) ? 2 : 1) {}

    // Works on the channels in place, so it can run only once for each object. The `&&` holds
    // callers to a temporary or a moved object.
    Audio::Sound Render() && {
        for (const auto& layer : m_recipe.Require("layers").Items()) AddLayer(layer);
        for (int side = 0; side < std::ssize(m_channels); ++side) {
            if (const float room = Or(m_recipe["room"], 0.0f); room > 0) Reverberate(m_channels[side], room, side);
            if (m_loopSeconds > 0) WrapAround(m_channels[side], FramesIn(m_loopSeconds));
        }
        Normalise();
        // Runs after Normalise because its threshold is meant for the final level. A loop keeps
        // its quiet end, since cutting it would bring the next round in early.
        if (m_loopSeconds == 0) TrimSilentTail();
        return Quantise();
    }

private:
    void AddLayer(const DataNode& layer) {
        layer.AllowOnly({"play", "notes", "pattern", "tone", "noise", "call", "length", "level", "flutter", "sharpness",
                         "mouth", "at", "volume", "pan"});
        const float volume = Or(layer["volume"], 1.0f);
        // Maps a pan of -1 to 1 onto a quarter turn, so that the squares of both gains add up to
        // 1. In the middle each side gets about 0.71, and at -1 the left gets everything.
        const float angle = (Or(layer["pan"], 0.0f) + 1) * std::numbers::pi_v<float> / 4;
        const DataNode start("0");
        for (const auto& at : OneOrMany(layer["at"].IsNull() ? start : layer["at"])) {
            // Made anew for each `at`, so that repeats draw their own random numbers and don't
            // sound like copies.
            const auto signal = MakeLayer(layer);
            // Start times shrink with the pace just as a call's length does, which keeps the
            // layers together: 0.6 seconds at a pace of 1.2 becomes 0.5.
            const int frame = FramesIn(at.AsFloat() / m_throat.pace);
            // In a mono sound, front and back are the same channel, which then receives both
            // shares. Normalise sets the final level in either case.
            AddAt(m_channels.front(), signal, frame, volume * std::cos(angle));
            AddAt(m_channels.back(), signal, frame, volume * std::sin(angle));
            // TrimSilentTail and Quantise read all channels by the length of the first, so the
            // lengths have to stay equal.
            for (auto& channel : m_channels) channel.resize(m_channels.front().size());
        }
    }

    Signal MakeLayer(const DataNode& layer) {
        // A `play` layer is as long as its notes, and a noise without a `length` fills the loop.
        // Everything else has to state its length, so these two cases come first.
        if (layer.Find("play")) return PlayLine(layer);
        if (layer.Find("noise") && !layer.Find("length") && m_loopSeconds > 0)
            return Noise(layer, m_loopSeconds, true, m_random);

        const float seconds = layer.Require("length").AsFloat();
        if (layer.Find("noise")) return Noise(layer, seconds, false, m_random);
        if (layer.Find("tone")) return Tone(layer, seconds);
        if (layer.Find("call")) return Call(layer, seconds, m_throat, m_random);
        layer.Fail("a layer needs one of play, tone, noise and call");
    }

    Signal PlayLine(const DataNode& layer) {
        const auto* instrument = m_instruments.Find(layer["play"].AsString());
        if (!instrument) layer["play"].Fail("there is no such instrument");
        const auto* pattern = layer.Find("pattern");

        Signal signal;
        for (const auto& note : ReadNotes(pattern ? *pattern : layer.Require("notes"), m_harmony, pattern != nullptr)) {
            // A player never strikes twice alike, nor all of a chord at the same instant.
            const float strength = m_random.Range(0.8f, 1.0f);
            const float lateness = m_harmony.chords.empty() ? 0.0f : m_random.Range(0.0f, 0.012f);
            // Notes are added on top of each other, so the release of one rings on under the next.
            // A note at step 8 of 0.08 seconds starts at 0.64 seconds, plus up to 0.012 when the
            // recipe has chords.
            AddAt(signal, PlayNote(*instrument, note.hertz, note.length * m_step),
                  FramesIn(note.start * m_step + lateness), strength);
        }
        return signal;
    }

    void Normalise() {
        float loudest = 0;
        for (const auto& channel : m_channels) {
            for (const float sample : channel) loudest = std::max(loudest, std::abs(sample));
        }
        const float peak = Or(m_recipe["peak"], DefaultPeak);
        // Silence can't be scaled up to a peak, and a peak below 1 keeps the samples within 16
        // bits for Quantise.
        if (!(loudest > 0) || peak <= 0 || peak >= 1)
            m_recipe.Fail("a sound must be heard, and its peak must lie between 0 and 1");
        for (auto& channel : m_channels) {
            // One factor serves all channels, which preserves the balance between left and right.
            // A loudest sample of 1.4 and a peak of 0.35 give a factor of 0.25.
            for (float& sample : channel) sample *= peak / loudest;
        }
    }

    // A frame is dropped only if all channels are silent there, and at least one frame is always
    // left.
    void TrimSilentTail() {
        constexpr float Inaudible = 0.0005f;
        auto frames = m_channels.front().size();
        const auto isSilent = [&](const Signal& channel) { return std::abs(channel[frames - 1]) < Inaudible; };
        while (frames > 1 && std::ranges::all_of(m_channels, isSilent)) --frames;
        for (auto& channel : m_channels) channel.resize(frames);
    }

    // Interleaves the channels frame by frame, left before right. A sample of 0.35 becomes 11468.
    Audio::Sound Quantise() const {
        Audio::Sound sound{.loops = m_loopSeconds > 0, .channels = static_cast<int>(m_channels.size())};
        for (std::size_t i = 0; i < m_channels.front().size(); ++i) {
            for (const auto& channel : m_channels)
                sound.samples.push_back(static_cast<int16_t>(std::lround(channel[i] * INT16_MAX)));
        }
        return sound;
    }

    const DataNode& m_recipe;
    const DataNode& m_instruments;
    Throat m_throat;
    float m_step;
    Harmony m_harmony;
    /// 0 for a sound that ends.
    float m_loopSeconds;
    std::vector<Signal> m_channels;
    Random m_random{7};
};

}  // namespace

Audio::Sound Synthesise(const DataNode& recipe, const DataNode& instruments, const Throat& throat) {
    // `when` is allowed although nothing here reads it, because MakeEvent takes it from the same
    // node.
    recipe.AllowOnly({"when", "layers", "peak", "room", "stereo", "loop", "step", "stepsPerBar", "chords"});
    return Synthesiser(recipe, instruments, throat).Render();
}

}  // namespace Bake::Sounds
