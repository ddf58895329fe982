#pragma once

#include "bake/audio/Score.h"
#include "bake/audio/Signal.h"
#include "engine/base/Random.h"

/// The things that make sound, each from its layer of a recipe. docs/audio.md lists their keys.
namespace Bake::Sounds {

/// What sets one cat's voice apart.
struct Throat {
    float pitch = 1;
    /// A larger cat's mouth resonates lower.
    float size = 1;
    float pace = 1;
    /// From a clear voice (0) to a hoarse one (1).
    float rasp = 0.1f;
};

/// One note of a struck or blown instrument, held for `seconds`.
Signal PlayNote(const DataNode& instrument, float hertz, float seconds);

/// A pure tone that glides: pops, whistles and bird calls.
Signal Tone(const DataNode& layer, float seconds);

/// A band of noise that moves and flutters: air, paper, water and purring. A seamless one ends as it begins.
Signal Noise(const DataNode& layer, float seconds, bool seamless, Random& random);

/// A cat's call: a buzz through a mouth that opens and closes.
Signal Call(const DataNode& layer, float seconds, const Throat& throat, Random& random);

}  // namespace Bake::Sounds
