#pragma once

#include "bake/Bake.h"

namespace Bake {

class CatRig;

/// Makes the cats' clips and the animator controllers that play them: animation/cats/ gets one for each personality,
/// and Furniture, Dangle and Portrait. Stored photos hold the names of these layers, states and parameters.
JobFiles BuildCatControllers(const CatRig& rig, const DataNode& poses, const DataNode& animations);

}  // namespace Bake
