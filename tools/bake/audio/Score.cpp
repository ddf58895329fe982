/*
 * Turns written music into notes with a start, a length and a frequency. `ReadNotes` passes the
 * current step from word to word through `ReadWord`, which looks up numbers in the chord of the
 * bar where the word starts. Malformed words fail at the place of the YAML node they came from.
 */
#include "bake/audio/Score.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Strings.h"

namespace Bake::Sounds {
namespace {

std::vector<std::string> Words(std::string_view text) {
    return Strings::Split(Strings::Replace(text, "\n", " "), ' ', Strings::EmptyPieces::Skip);
}

/// "A4", "F#5", "Bb3".
float PitchOf(std::string_view name, const DataNode& place) {
    // A letter's position is its distance from C in semitones, with "_" for the black keys.
    constexpr std::string_view Semitones = "C_D_EF_G_A_B";
    const auto letter = name.empty() || name[0] == '_' ? std::string_view::npos : Semitones.find(name[0]);
    const int accidental = name.size() < 2 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const auto octave =
        letter == std::string_view::npos ? std::nullopt : Strings::ParseInt(name.substr(accidental == 0 ? 1 : 2));
    if (!octave) place.Fail(Format("'{0}' is not a note", name));
    // A is at 9, so A4 gives 0. Bb3 gives -12 + 11 - 1 - 9 = -11, or about 233 Hz.
    const int aboveA4 = (*octave - 4) * 12 + static_cast<int>(letter) + accidental - 9;
    return 440.0f * std::exp2(static_cast<float>(aboveA4) / 12);
}

float ResolvePitch(const std::string& name, float step, const Harmony& harmony, const DataNode& place) {
    const auto index = Strings::ParseULong(name);
    if (!index) return PitchOf(name, place);
    // With 16 steps to a bar, step 17 falls in bar 1, counted from 0 like the chord's notes.
    // Messages count bars from 1.
    const auto bar = harmony.chords.empty() ? 0 : static_cast<std::size_t>(step / harmony.stepsPerBar);
    if (bar >= harmony.chords.size() || *index >= harmony.chords[bar].size())
        place.Fail(Format("bar {0} has no chord note {1}", bar + 1, name));
    return harmony.chords[bar][*index];
}

/// Returns the step at which the word ends.
float ReadWord(const std::string& word, float step, const Harmony& harmony, const DataNode& place,
               std::vector<Note>& notes) {
    if (word == "|") {
        // A note held across the bar line fails here as well. Without a bar length nothing is
        // checked.
        if (harmony.stepsPerBar > 0 && std::fmod(step, harmony.stepsPerBar) != 0) {
            place.Fail(Format("bar {0} has the wrong length", std::round(step / harmony.stepsPerBar)));
        }
        return step;
    }
    const auto sides = Strings::Split(word, ':');
    // An unreadable length becomes 0 and is refused below.
    const float length = sides.size() == 1 ? 1 : Strings::ParseFloat(sides[1]).value_or(0);
    if (length <= 0) place.Fail(Format("'{0}' has no length", word));
    if (sides[0] != "-") {
        for (const auto& name : Strings::Split(sides[0], '+'))
            notes.push_back({step, length, ResolvePitch(name, step, harmony, place)});
    }
    return step + length;
}

}  // namespace

Harmony Harmony::FromData(const DataNode& chords, float stepsPerBar) {
    Harmony harmony{.stepsPerBar = stepsPerBar};
    if (chords.IsNull()) return harmony;
    for (const auto& bar : Strings::Split(chords.AsString(), '|')) {
        auto& chord = harmony.chords.emplace_back();
        for (const auto& name : Words(bar)) chord.push_back(PitchOf(name, chords));
    }
    return harmony;
}

std::vector<Note> ReadNotes(const DataNode& line, const Harmony& harmony, bool repeats) {
    std::vector<Note> notes;
    float step = 0;
    // Only whole laps are played: a line of 12 steps over 32 starts at 0, 12 and 24 and ends at
    // 36. An empty line never advances, so `step > 0` stops it from looping forever.
    do {
        for (const auto& word : Words(line.AsString())) step = ReadWord(word, step, harmony, line, notes);
    } while (repeats && step > 0 && step < harmony.Steps());
    return notes;
}

}  // namespace Bake::Sounds
