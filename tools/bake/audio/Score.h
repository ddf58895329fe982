#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/DataNode.h"

namespace Bake::Sounds {

struct Note {
    /// Both in steps.
    float start;
    float length;
    float hertz;
};

/// The harmony that patterns follow: for each bar, the pitches of its chord from the bass up.
struct Harmony {
    /// Bars are divided by "|": "F2 A3 C4 | Bb2 D4 F4".
    static Harmony FromData(const DataNode& chords, float stepsPerBar);
    float Steps() const { return static_cast<float>(chords.size()) * stepsPerBar; }

    std::vector<std::vector<float>> chords;
    float stepsPerBar = 0;
};

/// Reads a line of music such as "C5 E5:2 - G4+B4:4 |". A word lasts one step, or as many as follow its ":". It is a
/// rest ("-"), or notes joined by "+", each a name or the number of a pitch in the bar's chord. A "|" checks that a
/// bar ends there. With `repeats`, the line goes round until the harmony ends.
std::vector<Note> ReadNotes(const DataNode& line, const Harmony& harmony, bool repeats);

}  // namespace Bake::Sounds
