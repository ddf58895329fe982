#pragma once

#include <span>
#include <string_view>

/// The engine's named quality levels, from the cheapest up. Antialiasing and post-processing are not part of them: the
/// game chooses those by the level's name.
namespace Quality {

struct Level {
    std::string_view name;
    /// Scales the resolution of shadows.
    float shadowDetail;
    /// Scales the size that a `LodGroup` is taken to have on screen.
    float meshDetail;
};

/// "Low", "Medium" and "High".
std::span<const Level> Levels();
/// The highest until another is selected.
const Level& Current();
int CurrentIndex();
/// Throws for an index outside the list.
void Select(int index);

}  // namespace Quality
