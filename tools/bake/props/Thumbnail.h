#pragma once

#include "bake/props/Shading.h"

namespace Bake {

/// Draws the patches to fill a square picture, without perspective, from a pitch and a yaw in degrees. A thin line
/// round them keeps pale things readable on a pale panel.
Image DrawThumbnail(const std::vector<ShadedPatch>& patches, const Daylight& daylight, Vec2 view, int pixels);

}  // namespace Bake
