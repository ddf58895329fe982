#pragma once

#include "bake/props/Patch.h"
#include "bake/props/Raster.h"

namespace Bake {

class Daylight;

/// A patch with its piece of the model's texture.
struct ShadedPatch {
    Patch Surface;
    Raster Texels;
};

/// The patch's colour and paint, times the light that reaches it.
ShadedPatch Shade(const Patch& patch, const Daylight& daylight);

/// The shadow that falls on a flat rectangle, as a see-through patch no larger than it needs to be; none if it would be
/// clear. `across` and `up` are the rectangle's edges, and the patch floats `lift` in front of it.
std::optional<ShadedPatch> CatchShadow(Vec3 corner, Vec3 across, Vec3 up, float lift, const Daylight& daylight);

}  // namespace Bake
