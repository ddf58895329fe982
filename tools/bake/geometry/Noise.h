#pragma once

#include "engine/base/Maths.h"

#include <cstdint>

/// Repeatable noise over space: the same point and seed give the same value on every machine.
namespace Bake::Noise {

/// Smooth hills and valleys about one unit across, within -1 to 1.
float Smooth(Vec3 point, std::uint32_t seed);

/// Three numbers from 0 to 1 for a cell of the whole-number grid.
Vec3 Hash(Vec3 cell, std::uint32_t seed);

}  // namespace Bake::Noise
