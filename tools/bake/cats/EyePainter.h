#pragma once

#include "engine/base/Maths.h"

#include <vector>

class DataNode;

namespace Bake {

constexpr int EYE_TEXTURE_SIZE = 128;

/// Paints an eye without its colour, row by row from the top. Red is the place on the eye's gradient, green the pupil
/// and blue the highlights. The opening of the lids fills the middle three quarters.
std::vector<Vec3> PaintEye(const DataNode& eye);

}  // namespace Bake
